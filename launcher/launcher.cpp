// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/launcher.h"

#include <optional>
#include <string>

#include "host/named_line.h"
#include "host/os/os.h"
#include "launcher/exit_reasons.h"
#include "launcher/running_order.h"

namespace zorbvelk {

int ReadIssue(host::Runner& runner, const std::vector<host::RunDescription>& runs,
              const std::function<void(const std::string& line)>& say) {
  int code = 0;
  for (std::optional<IssueProgram> which = kFirstProgram; which;) {
    const host::RunDescription& run = runs.at(static_cast<size_t>(*which));
    const host::RunEnd end = runner.Run(run);
    const std::string reason = DescribeEnd(*which, end, run.script.has_value());
    if (!reason.empty()) say(host::NamedLine(kLauncherName, reason));
    code = end.code;
    which = NextProgram(*which, end);
  }
  return code;
}

int Launch(const LauncherOptions& options, host::WindowOpener openWindow) {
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
  // The invocation's own lines go where these go: to standard error.
  setup.say = [](const std::string& line) { host::WriteAll(2, line + "\n"); };
  setup.order = [say = setup.say](host::Runner& runner,
                                  const std::vector<host::RunDescription>& runs) {
    return ReadIssue(runner, runs, say);
  };
  return host::RunInvocation(setup, options, openWindow);
}

}  // namespace zorbvelk
