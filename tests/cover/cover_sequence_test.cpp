// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover's sequence on a fresh headless machine: the countdown on the simulated clock, the
// waits, the key drains, the credits screen and every way the program ends (those through a
// fault of a data file are the DataFileFault table's, tests/cover/data_file_faults_test.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "cover/colour_ramp.h"
#include "cover/cover.h"
#include "cover/credits.h"
#include "host/key_names.h"
#include "pc/dos_seams.h"
#include "pc/keyboard.h"
#include "tests/cover/cover_test_support.h"
#include "tests/support/program_end.h"
#include "tests/support/vga_reads.h"

namespace {

using cover::test::MachineSetup;
using ::test::PlanePixel;
using ::test::TextRow;

// The character drawn in countdown cell 0 to 2 (its top left at x 268 + 8 * cell, y 224), out
// of the digits and '-', or '?' when it is none of them.
char CountdownChar(host::Machine& machine, const std::vector<uint8_t>& font, int cell) {
  char found = '?';
  for (char c : std::string("0123456789-")) {
    bool same = true;
    for (int row = 0; row < 7 && same; ++row) {
      uint8_t shown = 0;
      for (int k = 0; k < 7; ++k) {
        if (PlanePixel(machine.vga(), 268 + 8 * cell + k, 224 + row) == 15) {
          shown = static_cast<uint8_t>(shown | (0x80 >> k));
        }
      }
      same = shown == (cover::test::FontByte(font, row, c) & 0xFE);
    }
    if (same) found = c;
  }
  return found;
}

// What the countdown field (262..291 x 224..231) shows: "" when it is all panel colour, the
// three characters drawn at the countdown's place (x 268, y 230), or "?" for anything else.
std::string FieldText(host::Machine& machine) {
  bool blank = true;
  for (int y = 224; y < 232; ++y) {
    for (int x = 262; x < 292; ++x) blank = blank && PlanePixel(machine.vga(), x, y) == 1;
  }
  if (blank) return "";
  const std::vector<uint8_t> font = cover::test::TestFont();
  std::string text;
  for (int cell = 0; cell < 3; ++cell) {
    const char found = CountdownChar(machine, font, cell);
    if (found == '?') return "?";
    text += found;
  }
  return text;
}

struct Shown {
  std::string text;
  int32_t seconds;  // NowSeconds of the frame that first showed it
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "{\"" << s.text << "\" at " << s.seconds << "}";
}

// Runs the cover wait to its end, noting each change of the countdown field.
std::vector<Shown> CoverWait(cover::Cover& cover, host::Machine& machine, int maxFrames = 100000) {
  std::vector<Shown> seen;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const bool ends = cover.CoverFrame();
    const std::string text = FieldText(machine);
    if (seen.empty() || seen.back().text != text) seen.push_back({text, cover.NowSeconds});
    if (ends) return seen;
  }
  ADD_FAILURE() << "the cover wait did not end";
  return seen;
}

// Credits passes until the wait ends; the number of passes.
int CreditsWait(cover::Cover& cover, int maxPasses = 100000) {
  for (int pass = 1; pass <= maxPasses; ++pass) {
    if (cover.CreditsPass()) return pass;
  }
  return -1;
}

void Type(host::Machine& machine, const char* name) {
  machine.keyboard().Deliver(*host::KeyStrokeForName(name));
}

class CoverSequence : public ::testing::Test {
 protected:
  void Start(const MachineSetup& setup = {}) {
    machine_ = cover::test::MakeMachine(setup);
    cover_ = std::make_unique<cover::Cover>(*machine_);
    cover_->StartUp();
  }

  std::unique_ptr<host::Machine> machine_;
  std::unique_ptr<cover::Cover> cover_;
};

TEST_F(CoverSequence, ThreeSecondCountdownThenCreditsForMoreThanThreeSeconds) {
  Start();
  cover_->ShowCover("3", "");
  EXPECT_EQ(FieldText(*machine_), "?");  // the prompt's "000", one column further left
  const std::vector<Shown> expected = {
      {"003", 43200}, {"002", 43201}, {"001", 43202}, {"000", 43203}, {"", 43204}};
  EXPECT_EQ(CoverWait(*cover_, *machine_), expected);
  EXPECT_TRUE(cover_->TimedOut);

  cover_->LeaveCover();
  cover_->ShowCreditsScreen();
  EXPECT_EQ(cover_->StartSeconds, 43204);
  EXPECT_GT(CreditsWait(*cover_), 3 * 70);
  EXPECT_EQ(cover_->NowSeconds, 43208);
  EXPECT_EQ(::test::ExitCodeOf([&] { cover_->Finish(); }), 0);
  for (int row = 0; row < 25; ++row) EXPECT_EQ(TextRow(machine_->vga(), row), "") << row;
  EXPECT_EQ(machine_->vga().Text(0, 0).attr, 0x07);
}

TEST_F(CoverSequence, TimeoutZeroWaitsForAKeyAndNeverDrawsANumber) {
  Start();
  cover_->ShowCover("0", "");
  const cover::PaletteBuffer saved = cover_->SavedPalette;
  for (int frame = 1; frame <= 600; ++frame) {
    ASSERT_FALSE(cover_->CoverFrame()) << frame;
    ASSERT_EQ(FieldText(*machine_), "") << frame;
    // The ramp's offsets run 1 to 255 and start again at 1.
    cover::PaletteBuffer ramp = saved;
    cover::SetRamp(ramp, static_cast<uint16_t>((frame - 1) % 255 + 1));
    for (int i : {0, 1, 15, 31, 32, 127, 255}) {
      const pc::DacEntry dac = machine_->vga().Dac(i);
      ASSERT_EQ(dac, (pc::DacEntry{static_cast<uint8_t>(ramp[3 * i] & 63),
                                   static_cast<uint8_t>(ramp[3 * i + 1] & 63),
                                   static_cast<uint8_t>(ramp[3 * i + 2] & 63)}))
          << "frame " << frame << " entry " << i;
    }
  }
  EXPECT_FALSE(cover_->TimedOut);

  Type(*machine_, "space");
  EXPECT_TRUE(cover_->CoverFrame());
  cover_->LeaveCover();
  cover_->ShowCreditsScreen();
  EXPECT_EQ(CreditsWait(*cover_, 600), -1);
  Type(*machine_, "char:q");
  EXPECT_TRUE(cover_->CreditsPass());
  EXPECT_EQ(::test::ExitCodeOf([&] { cover_->Finish(); }), 0);
}

TEST_F(CoverSequence, NegativeTimeoutPassesBothScreensAtTheFirstLook) {
  Start();
  cover_->ShowCover("-1", "");
  EXPECT_EQ(FieldText(*machine_), "?");
  EXPECT_TRUE(cover_->CoverFrame());
  EXPECT_EQ(FieldText(*machine_), "");
  cover_->LeaveCover();
  cover_->ShowCreditsScreen();
  EXPECT_TRUE(cover_->CreditsPass());
  EXPECT_EQ(::test::ExitCodeOf([&] { cover_->Finish(); }), 0);
}

TEST_F(CoverSequence, WaitAcrossMidnightKeepsCounting) {
  MachineSetup setup;
  setup.start = {23, 59, 58, 0};
  Start(setup);
  cover_->ShowCover("5", "");
  const std::vector<Shown> expected = {{"005", 86398}, {"004", 86399}, {"003", 0}, {"002", 1},
                                       {"001", 2},     {"000", 3},     {"", 4}};
  EXPECT_EQ(CoverWait(*cover_, *machine_), expected);
  EXPECT_EQ(cover_->StartSeconds, 86398 - 86400);
}

TEST_F(CoverSequence, SecondsOfDay) {
  MachineSetup setup;
  setup.start = {20, 0, 0, 0};
  Start(setup);
  EXPECT_EQ(cover_->SecondsOfDay(), 20 * 3600);
  setup.start = {23, 59, 59, 99};
  Start(setup);
  EXPECT_EQ(cover_->SecondsOfDay(), 86399);
}

TEST_F(CoverSequence, KeyTypedWhileLoadingEndsTheCoverAfterItsFirstFrame) {
  Start();
  Type(*machine_, "space");
  cover_->ShowCover("3", "");
  EXPECT_TRUE(cover_->CoverFrame());
  EXPECT_EQ(cover_->FrameCount, 1);
  EXPECT_EQ(FieldText(*machine_), "003");
  cover_->LeaveCover();
  EXPECT_EQ(machine_->keyboard().Count(), 0);
}

TEST_F(CoverSequence, ArrowKeyIsDrainedWholeSoTheCreditsStillWait) {
  Start();
  cover_->ShowCover("2", "");
  for (int frame = 0; frame < 35; ++frame) ASSERT_FALSE(cover_->CoverFrame());
  Type(*machine_, "up");
  EXPECT_TRUE(cover_->CoverFrame());
  EXPECT_FALSE(cover_->TimedOut);
  cover_->LeaveCover();
  EXPECT_EQ(machine_->keyboard().Count(), 0);
  EXPECT_FALSE(machine_->console().KeyPressed());
  cover_->ShowCreditsScreen();
  EXPECT_GT(CreditsWait(*cover_), 2 * 70);
  EXPECT_TRUE(cover_->TimedOut);
}

TEST_F(CoverSequence, KeyInTheFrameOfTheTimeOutIsLeftForTheCredits) {
  Start();
  cover_->ShowCover("1", "");
  bool ended = false;
  for (int frame = 0; frame < 1000 && !ended; ++frame) {
    // The frame about to run reads the clock past the time-out.
    if (cover_->SecondsOfDay() - cover_->StartSeconds > cover_->Timeout) Type(*machine_, "space");
    ended = cover_->CoverFrame();
  }
  ASSERT_TRUE(ended);
  EXPECT_TRUE(cover_->TimedOut);
  cover_->LeaveCover();
  EXPECT_EQ(machine_->keyboard().Count(), 1);
  cover_->ShowCreditsScreen();
  EXPECT_EQ(CreditsWait(*cover_), 1);
  EXPECT_FALSE(cover_->TimedOut);
  EXPECT_EQ(::test::ExitCodeOf([&] { cover_->Finish(); }), 0);
  EXPECT_EQ(machine_->keyboard().Count(), 0);
}

TEST_F(CoverSequence, ParametersGiveTimeoutAndDate) {
  Start();
  cover_->ShowCover("", "");
  EXPECT_EQ(cover_->Timeout, 15);
  EXPECT_EQ(cover_->DateText, " 1994");

  // A long date word keeps the date within 255 characters.
  Start();
  cover_->ShowCover("$1E", std::string(300, 'x'));
  EXPECT_EQ(cover_->Timeout, 30);
  EXPECT_EQ(cover_->DateText, std::string(250, 'x') + " 1994");
}

// The left column of the date's ink, drawn with a font of full blocks.
int DateLeft(host::Machine& machine) {
  for (int x = 0; x < 320; ++x) {
    for (int y = 9; y <= 15; ++y) {
      if (PlanePixel(machine.vga(), x, y) == 15) return x;
    }
  }
  return -1;
}

TEST_F(CoverSequence, DateIsRightAlignedOnTheIssueLine) {
  MachineSetup setup;
  setup.withFont = false;
  machine_ = cover::test::MakeMachine(setup);
  pc::DosSeams(machine_->dos()).AddMemoryFile("FONT7X7.DAT", cover::test::BlockFont());
  cover_ = std::make_unique<cover::Cover>(*machine_);
  cover_->StartUp();
  cover_->ShowCover("", "");
  EXPECT_EQ(DateLeft(*machine_), 274);  // from x 266, its first cell blank

  machine_ = cover::test::MakeMachine(setup);
  pc::DosSeams(machine_->dos()).AddMemoryFile("FONT7X7.DAT", cover::test::BlockFont());
  cover_ = std::make_unique<cover::Cover>(*machine_);
  cover_->StartUp();
  cover_->ShowCover("", "DECEMBR");
  EXPECT_EQ(DateLeft(*machine_), 210);
}

TEST_F(CoverSequence, CreditsScreenRowsColoursAndCursor) {
  Start();
  machine_->console().SetTextColour(7);
  cover_->ShowCredits();
  pc::Vga& vga = machine_->vga();
  EXPECT_EQ(TextRow(machine_->vga(), 0), cover::test::kCreditsScreen[0]);
  for (int col = 0; col < 79; ++col) ASSERT_EQ(vga.Text(col, 0).attr, 0x2F) << col;
  EXPECT_EQ(vga.Text(79, 0).attr >> 4, 0);  // the last column stays black
  EXPECT_EQ(cover::kCreditsHeading.size(), 79u);

  const size_t lengths[17] = {52, 0, 58, 0, 71, 63, 0, 78, 77, 77, 77, 74, 29, 0, 53, 0, 43};
  for (int row = 1; row <= 16; ++row) {
    const std::string_view text = cover::test::kCreditsScreen[static_cast<size_t>(row)];
    EXPECT_EQ(text.size(), lengths[row]) << "row " << row + 1;
    EXPECT_EQ(TextRow(machine_->vga(), row), text) << "row " << row + 1;
    const uint8_t attr = row == 16 ? 0x05 : 0x0F;
    for (size_t col = 0; col < text.size(); ++col) {
      ASSERT_EQ(vga.Text(static_cast<int>(col), row).attr, attr) << "row " << row + 1;
    }
  }
  for (int row = 17; row < 25; ++row) EXPECT_EQ(TextRow(machine_->vga(), row), "");
  EXPECT_EQ(machine_->bios().GetCursor().row, 17);
  EXPECT_EQ(machine_->bios().GetCursor().col, 0);
}

// --- Whole runs and their exit codes ------------------------------------------------------------

// What a run leaves on the screen when it has ended.
enum class LeftOn {
  kBlankText,         // the cleared text screen of a normal end
  kCover,             // the cover in its graphics mode, as Ctrl-Break or closing found it
  kCredits,           // the credits, as closing found them
  kCreditsWithCaret,  // the credits and the "^C" of Ctrl-Break below them
};

struct RunCase {
  const char* name;
  const char* tail;
  const char* script;
  int exitCode;
  LeftOn screen;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class CoverRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CoverRun, ExitCodeAndTheScreenItLeaves) {
  const RunCase& c = GetParam();
  MachineSetup setup;
  setup.script = c.script;
  auto machine = cover::test::MakeMachine(setup);
  EXPECT_EQ(cover::test::RunCover(*machine, c.tail), c.exitCode);

  const pc::Frame& frame = machine->CurrentFrame();
  if (c.screen == LeftOn::kCover) {
    EXPECT_FALSE(frame.textMode);
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    return;
  }
  ASSERT_TRUE(frame.textMode);
  for (int row = 0; row < 25; ++row) {
    std::string expected;
    if (c.screen != LeftOn::kBlankText && row < 17) {
      expected = cover::test::kCreditsScreen[static_cast<size_t>(row)];
    }
    if (c.screen == LeftOn::kCreditsWithCaret && row == 17) expected = "^C";
    EXPECT_EQ(TextRow(machine->vga(), row), expected) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CoverRun,
    ::testing::Values(
        RunCase{"TimeOutsEndBothScreens", "1", "", 0, LeftOn::kBlankText},
        RunCase{"NegativeTimeOut", "-1", "", 0, LeftOn::kBlankText},
        RunCase{"KeysEndBothScreens", "0 MAY", "space,wait:0.5,char:x", 0, LeftOn::kBlankText},
        RunCase{"CtrlBreakOnTheCover", "0", "wait:0.2,ctrl-break", 255, LeftOn::kCover},
        RunCase{"CtrlBreakOnTheCoverWithATimeOut", "9", "wait:0.2,ctrl-break", 255, LeftOn::kCover},
        RunCase{"CtrlBreakOnTheCredits", "0", "space,wait:0.2,ctrl-break", 255,
                LeftOn::kCreditsWithCaret},
        RunCase{"CtrlBreakOnTheCreditsWithATimeOut", "9", "space,wait:0.2,ctrl-break", 255,
                LeftOn::kCreditsWithCaret},
        RunCase{"ScriptUsedUpOnTheCover", "0", "wait:1", 255, LeftOn::kCover},
        RunCase{"ScriptUsedUpOnTheCredits", "0", "space", 255, LeftOn::kCredits}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

}  // namespace
