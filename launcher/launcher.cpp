// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/launcher.h"

#include <optional>
#include <string>

#include "launcher/exit_reasons.h"
#include "launcher/running_order.h"

namespace zorbvelk {

int ReadIssue(pc::Runner& runner, const std::vector<pc::PlannedRun>& runs, std::ostream& errors) {
  int code = 0;
  for (std::optional<Program> which = kFirstProgram; which;) {
    const pc::PlannedRun& run = runs.at(static_cast<size_t>(*which));
    const pc::RunEnd end = runner.Run(*run.programSpec, run.plan);
    const std::string reason = DescribeEnd(*which, end, run.plan.script.has_value());
    if (!reason.empty()) errors << "zorbvelk: " << reason << "\n" << std::flush;
    code = end.code;
    which = NextProgram(*which, end);
  }
  return code;
}

int Launch(const LauncherOptions& options, pc::WindowOpener openWindow, std::ostream& errors) {
  pc::SessionSetup setup;
  setup.name = "zorbvelk";
  // One window for the whole issue: each program's machine shows its screen in it and gives it
  // its title; its size, place and full-screen state stay the reader's.
  setup.programs = {
      pc::SessionProgram{&ProgramSpecOf(Program::kCover), options.coverScript(), options.coverArgs,
                         options.coverArgsGiven},
      pc::SessionProgram{&ProgramSpecOf(Program::kWalker), options.walkerScript(), {}, false},
  };
  setup.order = [&errors](pc::Runner& runner, const std::vector<pc::PlannedRun>& runs) {
    return ReadIssue(runner, runs, errors);
  };
  setup.say = [&errors](const std::string& line) { errors << line << "\n" << std::flush; };
  return pc::RunSession(setup, options, openWindow);
}

}  // namespace zorbvelk
