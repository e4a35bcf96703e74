// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/launcher.h"

#include <optional>
#include <string>

#include "launcher/exit_reasons.h"
#include "launcher/running_order.h"
#include "pc/host_io.h"

namespace zorbvelk {

int ReadIssue(host::Runner& runner, const std::vector<host::PlannedRun>& runs,
              const std::function<void(const std::string& line)>& say) {
  int code = 0;
  for (std::optional<Program> which = kFirstProgram; which;) {
    const host::PlannedRun& run = runs.at(static_cast<size_t>(*which));
    const host::RunEnd end = runner.Run(*run.programSpec, run.plan);
    const std::string reason = DescribeEnd(*which, end, run.plan.script.has_value());
    if (!reason.empty()) say("zorbvelk: " + reason);
    code = end.code;
    which = NextProgram(*which, end);
  }
  return code;
}

int Launch(const LauncherOptions& options, host::WindowOpener openWindow) {
  host::SessionSetup setup;
  setup.name = "zorbvelk";
  // One window for the whole issue: each program's machine shows its screen in it and gives it
  // its title; its size, place and full-screen state stay the reader's.
  setup.programs = {
      host::SessionProgram{&ProgramSpecOf(Program::kCover), options.coverScript(),
                           options.coverArgs, options.coverArgsGiven},
      host::SessionProgram{&ProgramSpecOf(Program::kWalker), options.walkerScript(), {}, false},
  };
  // The session's own lines go where these go: to standard error.
  setup.order = [](host::Runner& runner, const std::vector<host::PlannedRun>& runs) {
    return ReadIssue(runner, runs, [](const std::string& line) { pc::WriteAll(2, line + "\n"); });
  };
  return host::RunSession(setup, options, openWindow);
}

}  // namespace zorbvelk
