// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The runner: programs one after another, each on a fresh PC, over the one frontend.
#include "host/runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/startup.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

using test::ParsedScript;

// A stand-in program of the given name, whose window is closed with exit code 255.
pc::ProgramSpec Program(std::string name, std::function<void(pc::Pc&)> body) {
  pc::ProgramSpec programSpec;
  programSpec.name = std::move(name);
  programSpec.closeExitCode = 255;
  programSpec.body = [body = std::move(body)](pc::Pc& pc, const std::vector<std::string>&) {
    body(pc);
  };
  return programSpec;
}

// The program's run in window with the script, at 1000 frames a second.
RunDescription InWindow(pc::ProgramSpec program, Frontend& window, std::string_view script,
                        std::function<bool()> quitRequested = {}) {
  RunDescription run;
  run.program = std::move(program);
  run.window = &window;
  run.script = ParsedScript(script);
  run.clock.fps = 1000;
  run.quitRequested = std::move(quitRequested);
  return run;
}

TEST(Runner, ProgramsOneAfterAnotherOnFreshPcsOverOneWindow) {
  test::FakeFrontend shown;
  Runner runner;

  // The first leaves the graphics mode and a key behind, and ends by returning.
  const RunEnd first = runner.Run(InWindow(Program("first",
                                                   [](pc::Pc& pc) {
                                                     pc.bios().SetMode(0x13);
                                                     pc.vga().WriteWindow(0, 15);
                                                     EXPECT_EQ(pc.WaitKey(false), 0x011B);
                                                   }),
                                           shown, "esc,char:x"));
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.cause, RunEndCause::kProgram);

  // The second starts at the DOS prompt with an empty keyboard, and ends by DOS's exit.
  const RunEnd second = runner.Run(InWindow(Program("second",
                                                    [](pc::Pc& pc) {
                                                      EXPECT_EQ(pc.bios().GetMode().mode, 3);
                                                      EXPECT_EQ(pc.keyboard().Count(), 0);
                                                      EXPECT_EQ(pc.vga().ReadWindow(0), 0);
                                                      pc.dos().Exit(7);
                                                    }),
                                            shown, "wait:0.01"));
  EXPECT_EQ(second.code, 7);
  EXPECT_EQ(second.cause, RunEndCause::kProgram);

  // A third, whose script is used up while it waits: it ends as on a closed window.
  const RunEnd third = runner.Run(InWindow(Program("third",
                                                   [](pc::Pc& pc) {
                                                     pc.WaitKey(false);
                                                     ADD_FAILURE() << "the wait returned";
                                                   }),
                                           shown, "wait:0.01"));
  EXPECT_EQ(third.code, 255);
  EXPECT_EQ(third.cause, RunEndCause::kScriptEnded);

  EXPECT_EQ(shown.titles, (std::vector<std::string>{"first", "second", "third"}));
  // The first program's graphics frame, then the text screen of the third's wait (shown again
  // as its cursor blinks).
  ASSERT_GE(shown.widths.size(), 2u);
  EXPECT_EQ(shown.widths[0], 320);
  for (size_t i = 1; i < shown.widths.size(); ++i) EXPECT_EQ(shown.widths[i], 720) << i;
}

// A stop message reaches a window's user in a box once the program has ended by itself: titled
// with the program the user started, its message and the host's lines without the prompt that
// the user has answered by then. A run that the host stopped (its window closed, its script used
// up, or asked to end) shows none.
TEST(Runner, AStopMessageIsBoxedOnlyWhenTheProgramEndedByItself) {
  test::FakeFrontend shown;
  bool quit = false;
  Runner runner("zorbvelk");
  const auto stopping = [&shown, &quit](bool waits, std::string_view script) {
    return InWindow(Program("zvkcover",
                            [waits](pc::Pc& pc) {
                              pc.LeaveStopMessage("File X.DAT is missing.\r\n");
                              pc.LeaveStopPrompt("Program halted. Hit <CR> to continue.");
                              pc.LeaveHostNote("looked for X.DAT in /here");
                              if (waits) pc.WaitKey(false);
                              pc.dos().Exit(2);
                            }),
                    shown, script, [&quit] { return quit; });
  };

  EXPECT_EQ(runner.Run(stopping(false, "wait:1")).code, 2);
  EXPECT_EQ(shown.stopBoxes,
            (std::vector<std::pair<std::string, std::string>>{
                {"zorbvelk", "File X.DAT is missing.\nlooked for X.DAT in /here\n"}}));

  EXPECT_EQ(runner.Run(stopping(true, "wait:0.01")).cause, RunEndCause::kScriptEnded);
  quit = true;
  EXPECT_EQ(runner.Run(stopping(true, "wait:1")).cause, RunEndCause::kQuitRequested);
  EXPECT_EQ(shown.stopBoxes.size(), 1u);
}

}  // namespace
}  // namespace host
