// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/cover.h"

#include <array>
#include <string>

#include "cover/colour_ramp.h"
#include "cover/command_tail.h"
#include "cover/cover_picture.h"
#include "cover/cover_screen.h"
#include "cover/credits.h"
#include "cover/data_file_notes.h"
#include "cover/parse_timeout.h"
#include "pc/dos.h"
#include "pc/pc.h"

namespace cover {

namespace {

constexpr int32_t kSecondsPerDay = 86400;
constexpr size_t kTextMax = 255;  // texts are length-prefixed strings
constexpr std::string_view kYear = " 1994";
constexpr uint16_t kLastFrameOffset = 255;

constexpr std::string_view kPictureMissing =
    "File PLASPIC.DAT must be in the same directory as ZVKCOVER.EXE.";
constexpr std::string_view kHalted = "Program halted. Hit <CR> to continue.";

// Signed 32-bit arithmetic that wraps as the original's did instead of overflowing.
int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

Cover::Cover(pc::Pc& pc) : pc_(pc), modeX_(pc), font_(pc, modeX_) {}

void Cover::Run(std::string_view commandTail) {
  StartUp();
  const std::array<std::string, 2> parameters = CommandParameters(commandTail);
  ShowCover(parameters[0], parameters[1]);
  while (!CoverFrame()) {
  }
  Credits();
}

void Cover::Credits() {
  LeaveCover();
  ShowCreditsScreen();
  while (!CreditsPass()) {
  }
  Finish();
}

void Cover::StartUp() {
  pc_.console().Init();
  font_.LoadFont();
}

void Cover::ShowCover(std::string_view timeoutWord, std::string_view dateWord) {
  // The time-out from its parameter word; no wait has timed out yet.
  Timeout = ParseTimeout(timeoutWord);
  TimedOut = false;
  // The text mode's palette, kept while the adapter still shows it, for the way back.
  modeX_.GetPalette(WorkPalette);
  SavedPalette = WorkPalette;
  // The date line: the date word, cut to what the text holds, and the year.
  DateText = std::string(dateWord.substr(0, kTextMax - kYear.size()));
  DateText += kYear;
  modeX_.EnterModeX();
  // The colour ramp at its first offset, before anything is drawn.
  SetRamp(WorkPalette, 0);
  modeX_.SetPalette(WorkPalette);
  // The picture; a file that cannot be opened stops the program here.
  if (uint16_t error = LoadCoverPicture(pc_, modeX_); error != pc::doserr::kNone) {
    PictureFileMissing(error);
  }
  // The two panels, then the title, the issue line, the date and the lower panel's lines (the
  // prompt with the countdown's place, or without one for a time-out of 0).
  DrawFrames(modeX_);
  DrawLettering(font_, DateText, Timeout == 0);
  // The time-out counts from the end of the drawing, and the frames of the ramp from 0.
  StartSeconds = SecondsOfDay();
  FrameCount = 0;
}

bool Cover::CoverFrame() {
  FrameCount = static_cast<uint16_t>(FrameCount + 1);
  SetRamp(WorkPalette, FrameCount);
  modeX_.SetPalette(WorkPalette);
  if (FrameCount == kLastFrameOffset) FrameCount = 0;  // offset 0 does not recur
  ElapsedCheck();
  UpdateCountdown();
  if (Timeout == 0) TimedOut = false;
  return WaitEnds();
}

void Cover::LeaveCover() {
  // The key that ended the wait is drained; a key that arrives in the frame of the time-out is
  // left for the credits wait.
  if (!TimedOut) DrainKeys();
  // The text mode's own palette back, then the text mode.
  modeX_.SetPalette(SavedPalette);
  modeX_.LeaveModeX();
}

void Cover::ShowCreditsScreen() {
  ShowCredits();
  // The credits' time-out counts from here.
  StartSeconds = SecondsOfDay();
  TimedOut = false;
}

bool Cover::CreditsPass() {
  ElapsedCheck();
  if (Timeout == 0) TimedOut = false;
  return WaitEnds();
}

void Cover::Finish() {
  // The key that ended the credits wait is drained, unless the time-out ended it.
  if (!TimedOut) DrainKeys();
  // A clear screen in light grey on black for DOS, then the end with exit code 0.
  pc::TextConsole& console = pc_.console();
  console.SetTextColour(7);
  console.SetBackground(0);
  console.ClearScreen();
  pc_.dos().Exit(0);
}

bool Cover::WaitEnds() {
  if (pc_.console().KeyPressedWhileWaiting()) return true;
  return TimedOut;
}

int32_t Cover::SecondsOfDay() {
  const pc::DosTime time = pc_.dos().GetTime();
  return int32_t{time.hours} * 3600 + int32_t{time.minutes} * 60 + int32_t{time.seconds};
}

void Cover::ElapsedCheck() {
  NowSeconds = SecondsOfDay();
  // Past midnight the start moves back a day, for the rest of the wait.
  if (Sub32(NowSeconds, StartSeconds) < 0) StartSeconds = Sub32(StartSeconds, kSecondsPerDay);
  if (Sub32(NowSeconds, StartSeconds) > Timeout) TimedOut = true;
}

void Cover::UpdateCountdown() {
  const int32_t remaining = Sub32(Timeout, Sub32(NowSeconds, StartSeconds));
  if (remaining == ShownCount) return;

  modeX_.FillRectX(CountdownField::kLeft, CountdownField::kTop, CountdownField::kRight,
                   CountdownField::kBottom, 0, CountdownField::kColour);
  ShownCount = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(remaining)));
  CountText = std::to_string(ShownCount);
  while (CountText.size() < 3) CountText.insert(CountText.begin(), '0');
  // -1 is the pass that ends the wait: the digits vanish with it.
  if (ShownCount != -1 && Timeout > 0) {
    font_.DrawText(1, CountdownField::kTextX, CountdownField::kTextY, CountText, 0, 15, 0);
  }
}

void Cover::DrainKeys() {
  // Both halves of an extended key are read, so none is left for the next wait.
  pc::TextConsole& console = pc_.console();
  console.ReadKey();
  while (console.KeyPressed()) console.ReadKey();
}

void Cover::ShowCredits() {
  WriteCredits(pc_.console());
}

void Cover::PictureFileMissing(uint16_t error) {
  modeX_.LeaveModeX();
  pc::TextConsole& console = pc_.console();
  console.WriteLine(kPictureMissing);
  console.WriteLine(kHalted);
  pc_.LeaveStopMessage(kPictureMissing);
  pc_.LeaveStopPrompt(kHalted);
  LeaveOpenFailureNote(pc_, "PLASPIC.DAT", error);
  console.ReadLine();
  // The open's DOS error, so that a caller does not take the halt for a cover that was shown.
  pc_.dos().Exit(static_cast<uint8_t>(error));
}

}  // namespace cover
