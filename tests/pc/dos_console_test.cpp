// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS's console side: standard output to the screen or the host, the key read without echo,
// the time, vectors, the break state and the program end.
#include <array>
#include <cstdio>
#include <string>

#include "tests/pc/dos_fixture.h"
#include "tests/support/program_end.h"

namespace pc {
namespace {

class DosConsole : public test::ScratchDirTest {
 protected:
  static std::string ScreenRow(host::Machine& m, int row, int cols) {
    std::string s;
    for (int c = 0; c < cols; ++c) s.push_back(static_cast<char>(m.vga().Text(c, row).ch));
    return s;
  }
};

TEST_F(DosConsole, StandardOutputOnTheConsoleGoesThroughTheTeletype) {
  auto m = MakeMachine();
  m->dos().ConsoleOut("Hi\r\n");
  m->dos().ConsoleOut('O');
  m->dos().ConsoleOut('K');
  EXPECT_EQ(ScreenRow(*m, 0, 2), "Hi");
  EXPECT_EQ(ScreenRow(*m, 1, 2), "OK");
  EXPECT_EQ(m->vga().Text(0, 0).attr, 0x07);
  EXPECT_EQ(m->bios().GetCursor().row, 1);
  EXPECT_EQ(m->bios().GetCursor().col, 2);
  EXPECT_EQ(out_.Drain(), "");
}

TEST_F(DosConsole, RedirectedStandardOutputGetsTheBytes) {
  host::RunDescription config;
  config.host.stdoutIsConsole = false;
  auto m = MakeMachine(config);
  m->dos().ConsoleOut("A\r\n");
  m->dos().ConsoleOut(std::string_view("B\0\xFF", 3));
  EXPECT_EQ(out_.Drain(), std::string("A\r\nB\0\xFF", 6));
  EXPECT_EQ(ScreenRow(*m, 0, 1), " ");  // the screen is untouched
}

TEST_F(DosConsole, KeyReadWithoutEchoGivesExtendedKeysInTwoParts) {
  auto m = MakeMachine();
  m->keyboard().Store(0x1E61);  // a
  m->keyboard().Store(0x48E0);  // the separate Up key: the standard form makes it 4800h
  m->keyboard().Store(0x8DE0);  // Ctrl+Up: no standard form, never seen
  m->keyboard().Store(0x011B);
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 'a');
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 0);
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 0x48);
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 0x1B);
  EXPECT_EQ(ScreenRow(*m, 0, 1), " ");  // no echo
}

TEST_F(DosConsole, KeyReadIdlesUntilAKeyArrives) {
  host::RunDescription config;
  std::string error;
  auto script = host::ParseScript("wait:0.5,char:q", error);
  ASSERT_TRUE(script.has_value()) << error;
  config.script = *script;
  config.program.closeExitCode = 42;
  auto m = MakeMachine(config);
  const int64_t before = m->NowNs();
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 'q');
  EXPECT_GE(m->NowNs() - before, 500'000'000);
  // With the script used up, the next wait ends the run as a closed window does.
  EXPECT_EQ(test::ExitCodeOf([&] { m->dos().ReadKeyNoEcho(); }), 42) << "-1: the read returned";
}

TEST_F(DosConsole, FlushKeyboardDropsTypedKeysAndAHalfReadExtendedKey) {
  auto m = MakeMachine();
  m->keyboard().Store(0x4800);
  m->keyboard().Store(0x1E61);
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 0);
  m->dos().FlushKeyboard();
  EXPECT_EQ(m->keyboard().Count(), 0);
  m->keyboard().Store(0x3062);
  EXPECT_EQ(m->dos().ReadKeyNoEcho(), 'b');
}

TEST_F(DosConsole, TimeOfDayComesFromThePcsClockInHundredths) {
  // At 100 frames a second each idle point moves the simulated clock on by one hundredth.
  auto m = MakeMachine({}, host::ClockSettings{100, DosTime{23, 59, 59, 95}});
  const auto timeText = [&m] {
    const DosTime t = m->dos().GetTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                  t.hundredths);
    return std::string(text);
  };
  EXPECT_EQ(timeText(), "23:59:59.95");
  for (int i = 0; i < 4; ++i) m->Idle();
  EXPECT_EQ(timeText(), "23:59:59.99");
  m->Idle();
  EXPECT_EQ(timeText(), "00:00:00.00");  // over midnight
  for (int i = 0; i < 137; ++i) m->Idle();
  EXPECT_EQ(timeText(), "00:00:01.37");
}

TEST_F(DosConsole, VectorsAreSavedAndGivenBack) {
  auto m = MakeMachine();
  Dos& dos = m->dos();
  const std::array<uint8_t, 3> numbers{0x00, 0x23, 0x24};
  std::array<uint32_t, 3> atStart{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    atStart[i] = dos.GetVector(numbers[i]);
    EXPECT_NE(atStart[i], 0u) << int{numbers[i]};
  }
  const InterruptVectors saved = dos.SaveVectors(numbers);
  dos.SetVector(0x00, 0x12345678);
  dos.SetVector(0x23, 0x9ABCDEF0);
  EXPECT_EQ(dos.GetVector(0x00), 0x12345678u);
  dos.RestoreVectors(saved);
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(dos.GetVector(numbers[i]), atStart[i]) << int{numbers[i]};
  }
}

// What a program finds when DOS starts it: version 5.0 and Ctrl-Break checking on (the walker's
// start-up switches it off and its end sets it back, as fatal_report_test shows); and the exit.
TEST_F(DosConsole, VersionBreakCheckingAtStartAndExit) {
  auto m = MakeMachine();
  EXPECT_EQ(m->dos().Version(), 0x0005);  // major version in the low byte, minor in the high
  EXPECT_TRUE(m->dos().BreakChecking());
  EXPECT_EQ(test::ExitCodeOf([&] { m->dos().Exit(7); }), 7) << "-1: Exit returned";
}

}  // namespace
}  // namespace pc
