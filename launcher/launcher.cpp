// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/launcher.h"

#include <optional>
#include <string>

#include "host/named_line.h"
#include "launcher/exit_reasons.h"
#include "launcher/running_order.h"

namespace zorbvelk {

int ReadIssue(host::Runner& runner, const std::vector<host::RunDescription>& runs,
              std::ostream& errors) {
  int code = 0;
  for (std::optional<IssueProgram> which = kFirstProgram; which;) {
    const host::RunDescription& run = runs.at(static_cast<size_t>(*which));
    const host::RunEnd end = runner.Run(run);
    const std::string reason = DescribeEnd(*which, end, run.script.has_value());
    if (!reason.empty()) errors << host::NamedLine(kLauncherName, reason) << "\n" << std::flush;
    code = end.code;
    which = NextProgram(*which, end);
  }
  return code;
}

int Launch(const LauncherOptions& options, host::WindowOpener openWindow, std::ostream& errors) {
  host::InvocationSetup setup;
  setup.name = kLauncherName;
  // One window for the whole issue: each program's machine shows its screen in it and gives it
  // its title; its size, place and full-screen state stay the reader's.
  host::RunDescription& cover = setup.runs.emplace_back();
  cover.program = ProgramSpecOf(IssueProgram::kCover);
  cover.script = options.coverScript();
  cover.words = options.coverArgs;
  cover.wordsGiven = options.coverArgsGiven;
  host::RunDescription& walker = setup.runs.emplace_back();
  walker.program = ProgramSpecOf(IssueProgram::kWalker);
  walker.script = options.walkerScript();
  setup.order = [&errors](host::Runner& runner, const std::vector<host::RunDescription>& runs) {
    return ReadIssue(runner, runs, errors);
  };
  setup.say = [&errors](const std::string& line) { errors << line << "\n" << std::flush; };
  return host::RunInvocation(setup, options, openWindow);
}

}  // namespace zorbvelk
