// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The run-time error stop: its exact bytes, where they go, and the exit code.
#include <string>

#include "pc/startup.h"
#include "tests/pc/dos_fixture.h"
#include "tests/support/program_end.h"

namespace pc {
namespace {

class RunTimeErrorStop : public test::ScratchDirTest {
 protected:
  static int Stop(host::Machine& m, uint16_t code, uint32_t location) {
    return test::ExitCodeOf([&] { RunTimeError(m, code, location); });
  }
};

// Redirected output holds the line, and a terminal that shows both output and error streams
// shows it once: no copy goes to standard error.
TEST_F(RunTimeErrorStop, RedirectedOutputGetsTheExactLineAndNoCopy) {
  host::RunDescription config;
  config.host.stdoutIsConsole = false;
  auto m = MakeMachine(config);
  EXPECT_EQ(Stop(*m, 100, 0x0001'02AB), 100);
  EXPECT_EQ(out_.Drain(), "Runtime error 100 at 0001:02AB.\r\n");
  EXPECT_EQ(err_.Drain(), "");
}

TEST_F(RunTimeErrorStop, NumberHasThreeDigitsAndTheLocationUpperCaseHex) {
  host::RunDescription config;
  config.host.stdoutIsConsole = false;
  auto m = MakeMachine(config);
  EXPECT_EQ(Stop(*m, 2, 0xBEEF'00CA), 2);
  EXPECT_EQ(out_.Drain(), "Runtime error 002 at BEEF:00CA.\r\n");
}

TEST_F(RunTimeErrorStop, OnTheConsoleTheLineIsWrittenOnTheScreenAndTheModeKept) {
  auto m = MakeMachine();
  m->bios().SetMode(0x03);
  m->bios().SetCursor({2, 0});
  EXPECT_EQ(Stop(*m, 203, 0x0000'0010), 203);
  std::string row;
  for (int c = 0; c < 31; ++c) row.push_back(static_cast<char>(m->vga().Text(c, 2).ch));
  EXPECT_EQ(row, "Runtime error 203 at 0000:0010.");
  EXPECT_EQ(m->bios().GetCursor().row, 3);
  EXPECT_EQ(m->bios().GetCursor().col, 0);
  EXPECT_EQ(m->bios().GetMode().mode, 0x03);
  EXPECT_EQ(out_.Drain(), "");
  // The screen goes with the window: the line is left on standard error, after the name.
  EXPECT_EQ(err_.Drain(), "pc: Runtime error 203 at 0000:0010.\n");
}

TEST_F(RunTimeErrorStop, GraphicsModeStaysAsItIs) {
  auto m = MakeMachine();
  m->bios().SetMode(0x13);
  EXPECT_EQ(Stop(*m, 100, 0), 100);
  EXPECT_EQ(m->bios().GetMode().mode, 0x13);
}

}  // namespace
}  // namespace pc
