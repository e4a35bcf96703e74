// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The fatal-error report, the system failures and the normal end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/console_fonts.h"
#include "tests/support/host_pipe.h"
#include "tests/walker/expected_screen.h"
#include "tests/walker/walker_rig.h"

namespace walker::test {
namespace {

constexpr uint32_t kLocation = 0x1A2C01D8;

TEST(FatalReport, MessagesLocationAndExitCodes) {
  struct Case {
    uint16_t code;
    const char* message;
    int exitCode;
  };
  const Case cases[] = {
      {2, "Syntax error", 2},
      {4, "Out of DATA", 4},
      {5, "Illegal function call", 5},
      {6, "Overflow", 6},
      {7, "Out of memory", 7},
      {9, "Subscript out of range", 9},
      {10, "Duplicate definition", 10},
      {3, "Unprintable error", 3},
      {11, "Unprintable error", 11},
      {0, "Unprintable error", 255},
      {0x101, "Unprintable error", 255},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(c.message) + " in module ROAMER   at address 1A2C:01D8";
    // Redirected output gets the report, and holds it: no copy on standard error.
    WalkerRig redirected;
    redirected.MakeWalker();
    EXPECT_EQ(
        ExitCodeOf([&] { redirected.services().programEnd.ReportFatalError(c.code, kLocation); }),
        c.exitCode);
    EXPECT_EQ(redirected.Stdout(), "\r\n" + line + "\r\n") << c.code;
    EXPECT_EQ(redirected.Stderr(), "") << c.code;
    // On the screen, which goes with the window, the report is left on standard error too.
    WalkerRig console(AtTheConsole("space"));
    console.MakeWalker();
    EXPECT_EQ(
        ExitCodeOf([&] { console.services().programEnd.ReportFatalError(c.code, kLocation); }),
        c.exitCode);
    EXPECT_EQ(console.Stdout(), "") << c.code;
    EXPECT_EQ(console.Stderr(), "roamer: " + line + "\n") << c.code;
  }
}

TEST(FatalReport, TheLocationIsUpperCaseHexadecimal) {
  EXPECT_EQ(ProgramEndService::FatalReportText(9, 0xBEEF00AB),
            "\r\nSubscript out of range in module ROAMER   at address BEEF:00AB\r\n");
  EXPECT_EQ(ProgramEndService::FatalReportText(9, 0),
            "\r\nSubscript out of range in module ROAMER   at address 0000:0000\r\n");
}

// With standard output redirected the report goes there, no key is awaited and the display
// returns to the start-up mode at once.
TEST(FatalReport, RedirectedOutputGetsTheReportWithoutAKeyWait) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  rig.Type("char:x");
  EXPECT_EQ(ExitCodeOf([&] {
              w.services.display.DrawBlock(306, 185, w.tileBlock1, BlockAction::kReplace);
            }),
            5);
  EXPECT_EQ(rig.Stdout(), "\r\nIllegal function call in module ROAMER   at address 1A2C:01D8\r\n");
  EXPECT_EQ(rig.machine().keyboard().Count(), 1) << "the typed key was neither flushed nor read";
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
}

TEST(FatalReport, RedirectedInputMeansNoKeyWaitEither) {
  const ::test::HostPipe input;
  {
    WalkerRig rig(InputFrom(input.ReadEnd()));
    Walker& w = rig.StartedWalker();
    rig.Type("char:x");
    EXPECT_EQ(ExitCodeOf([&] { w.tileMap.At(31, 0); }), 9);
    EXPECT_EQ(rig.Stdout(), "") << "the report went to the screen";
    EXPECT_EQ(rig.machine().keyboard().Count(), 1);
    EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  }
}

// The 8 by 8 glyph of ch in colour 7 on colour 0 at text cell (col, row) of the 40 by 25 grid.
bool CellShows(const std::vector<uint8_t>& screen, int col, int row, uint8_t ch) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = (pc::kFont8x8[ch][y] & (0x80 >> x)) != 0;
      if (screen[static_cast<size_t>((row * 8 + y) * 320 + col * 8 + x)] != (on ? 7 : 0))
        return false;
    }
  }
  return true;
}

// At an interactive console the report is written over the picture in the 40-column grid and
// the program waits for a key; only then does the display go back to text.
TEST(FatalReport, AtTheConsoleTheReportCoversThePictureAndAKeyIsAwaited) {
  WalkerRig rig(AtTheConsole("space"));
  Walker& w = rig.StartedWalker();
  rig.Type("char:x");  // typed before the report: flushed, not taken as the answer
  EXPECT_EQ(ExitCodeOf([&] {
              w.services.display.DrawBlock(306, 185, w.tileBlock1, BlockAction::kReplace);
            }),
            5);
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  EXPECT_EQ(rig.machine().keyboard().Count(), 0);
  EXPECT_EQ(rig.Stdout(), "");
  EXPECT_EQ(rig.Stderr(),
            "roamer: Illegal function call in module ROAMER   at address 1A2C:01D8\n");

  // The screen during the wait.
  ASSERT_FALSE(rig.Presented().empty());
  const pc::Frame& during = rig.Presented().back();
  ASSERT_EQ(during.width, 320);
  ASSERT_EQ(during.height, 200);
  const std::vector<std::string> rows = {
      "",
      "Illegal function call in module ROAMER  ",  // 40 characters: the line wraps here
      " at address 1A2C:01D8",
      "",
      "Hit any key to return to system",
  };
  // Outside the written cells the picture must be as it was.
  std::vector<uint8_t> rest = ExpectedScreen(15, 15);
  auto takeCell = [&](size_t col, size_t row) {
    for (size_t y = row * 8; y < row * 8 + 8; ++y) {
      for (size_t x = col * 8; x < col * 8 + 8; ++x) rest[y * 320 + x] = during.pixels[y * 320 + x];
    }
  };
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      EXPECT_TRUE(CellShows(during.pixels, static_cast<int>(col), static_cast<int>(row),
                            static_cast<uint8_t>(rows[row][col])))
          << "row " << row << ", column " << col;
      takeCell(col, row);
    }
  }
  EXPECT_EQ(during.pixels, rest) << "outside the text the picture is as it was";
}

TEST(FatalReport, ClosingTheWindowDuringTheWaitKeepsTheErrorCode) {
  WalkerRig rig(AtTheConsole("wait:0.05"));
  Walker& w = rig.StartedWalker();
  EXPECT_EQ(ExitCodeOf([&] {
              w.services.data.RestoreData(2000);
              int16_t v = 0;
              w.services.data.ReadDataInt(v);
            }),
            4);
}

TEST(SystemFailure, MessageOnlyNoWaitAndTheDisplayAsItIs) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  rig.Type("char:x");
  EXPECT_EQ(ExitCodeOf(
                [&] { w.services.programEnd.ReportSystemFailure(SystemFailure::kFarHeapCorrupt); }),
            1);
  EXPECT_EQ(rig.Stdout(), "\r\nFar heap corrupt\r\n");
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x13);
  EXPECT_EQ(rig.machine().keyboard().Count(), 1);
}

TEST(SystemFailure, TheMessages) {
  const std::pair<SystemFailure, const char*> cases[] = {
      {SystemFailure::kRequiresDos210, "Requires DOS 2.10 or later"},
      {SystemFailure::kRunTimeInitialization, "Error during run-time initialization"},
      {SystemFailure::kOutOfMemory, "Out of memory"},
      {SystemFailure::kMemoryArena, "DOS memory-arena error"},
      {SystemFailure::kFarHeapCorrupt, "Far heap corrupt"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(SystemFailureMessage(failure), text);
}

TEST(EndProgram, GivesTheMachineBackAndEndsWithZero) {
  WalkerRig rig;
  pc::Dos& dos = rig.machine().dos();
  const uint32_t divideVector = dos.GetVector(0x00);
  const uint32_t criticalVector = dos.GetVector(0x24);
  ASSERT_TRUE(dos.BreakChecking());
  Walker& w = rig.StartedWalker();
  EXPECT_FALSE(dos.BreakChecking()) << "switched off while the walker runs";
  EXPECT_NE(dos.GetVector(0x00), divideVector);
  rig.Type("up");
  EXPECT_EQ(ExitCodeOf([&] { w.services.programEnd.EndProgram(); }), 0);
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  EXPECT_TRUE(dos.BreakChecking());
  EXPECT_EQ(dos.GetVector(0x00), divideVector);
  EXPECT_EQ(dos.GetVector(0x24), criticalVector);
  EXPECT_EQ(rig.machine().keyboard().Count(), 1) << "keys in the buffer stay there";
  EXPECT_EQ(rig.Stdout(), "");
}

}  // namespace
}  // namespace walker::test
