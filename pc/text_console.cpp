// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The console unit of a run-time library: it writes with its current attribute through the
// video BIOS's calls (the character with its attribute, the cursor, the scroll), reads keys
// through the keyboard BIOS, and watches for Ctrl-Break, which it answers with "^C" and the end
// of the program.
#include "pc/text_console.h"

#include <algorithm>

#include "pc/pc.h"

namespace pc {

namespace {

constexpr int kCols = Vga::kTextCols;
constexpr int kRows = Vga::kTextRows;
constexpr uint8_t kBlank = ' ';
constexpr int kBreakExitCode = 255;
constexpr uint8_t kCtrlC = 0x03;

CursorPos OnScreen(CursorPos pos) {
  return {std::clamp(pos.row, 0, kRows - 1), std::clamp(pos.col, 0, kCols - 1)};
}

}  // namespace

TextConsole::TextConsole(Pc& pc) : pc_(pc) {}

void TextConsole::Init() {
  VideoBios& bios = pc_.bios();
  if (!IsTextMode(bios.GetMode().mode)) bios.SetMode(3);
  const CursorPos at = OnScreen(bios.GetCursor());
  attr_ = static_cast<uint8_t>(pc_.vga().Text(at.col, at.row).attr & 0x7F);
  watchBreak_ = true;
}

void TextConsole::SetTextColour(uint8_t colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void TextConsole::SetBackground(uint8_t colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextConsole::ClearScreen() {
  VideoBios& bios = pc_.bios();
  bios.ScrollUp(0, attr_, 0, 0, kRows - 1, kCols - 1);
  bios.SetCursor({0, 0});
}

void TextConsole::Write(std::string_view text) {
  CheckBreak();
  for (const char c : text) PutChar(static_cast<uint8_t>(c));
}

void TextConsole::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextConsole::LineFeed(CursorPos& pos) {
  if (pos.row < kRows - 1) {
    ++pos.row;
  } else {
    pc_.bios().ScrollUp(1, attr_, 0, 0, kRows - 1, kCols - 1);
  }
}

void TextConsole::PutChar(uint8_t ch) {
  VideoBios& bios = pc_.bios();
  // The console unit writes the text mode's buffer, which a graphics mode does not show.
  if (!IsTextMode(bios.GetMode().mode)) return;
  CursorPos pos = OnScreen(bios.GetCursor());
  switch (ch) {
    case 0x07:  // the bell: this PC has no speaker
      return;
    case 0x08:
      if (pos.col > 0) --pos.col;
      break;
    case 0x0A:
      LineFeed(pos);
      break;
    case 0x0D:
      pos.col = 0;
      break;
    default:
      bios.WriteCharAttr(ch, attr_, 1);
      if (++pos.col == kCols) {
        pos.col = 0;
        LineFeed(pos);
      }
      break;
  }
  bios.SetCursor(pos);
}

void TextConsole::CheckBreak() {
  if (watchBreak_ && pc_.keyboard().BreakFlag()) Break();
}

void TextConsole::Break() {
  Keyboard& keyboard = pc_.keyboard();
  keyboard.ClearBreakFlag();
  keyboard.Flush();
  keyReads_.Forget();
  for (const char c : std::string_view("^C\r\n")) PutChar(static_cast<uint8_t>(c));
  EndRunningProgram(kBreakExitCode);
}

bool TextConsole::KeyPressed() {
  return keyReads_.ScanCodeLeft() || pc_.keyboard().Peek(false).has_value();
}

bool TextConsole::KeyPressedWhileWaiting() {
  return keyReads_.ScanCodeLeft() || pc_.PeekWhileWaiting(false).has_value();
}

uint16_t TextConsole::ReadWordOrBreak() {
  const uint16_t word = pc_.WaitKey(false);
  if (word != 0x0000) return word;
  // Ctrl-Break: the end of the program while the watch is on, else it reads as Ctrl-C.
  if (watchBreak_) Break();
  return kCtrlC;
}

uint8_t TextConsole::ReadKey() {
  CheckBreak();
  const uint8_t ch = keyReads_.Next([this] { return ReadWordOrBreak(); });
  CheckBreak();
  return ch;
}

std::string TextConsole::ReadLine() {
  keyReads_.Forget();
  std::string line;
  for (;;) {
    CheckBreak();
    const uint16_t word = ReadWordOrBreak();
    CheckBreak();
    const auto ch = static_cast<uint8_t>(word & 0xFF);
    if (ch == 0x0D) {
      PutChar(0x0D);
      PutChar(0x0A);
      return line;
    }
    if (ch == 0x08) {
      if (!line.empty()) {
        line.pop_back();
        PutChar(0x08);
        PutChar(kBlank);
        PutChar(0x08);
      }
    } else if (ch >= 0x20 && line.size() < kMaxLine) {
      line.push_back(static_cast<char>(ch));
      PutChar(ch);
    }
  }
}

}  // namespace pc
