// The issue as its readers met it: the cover, and when it ends normally, the walker, one after
// the other in one window (or headless), each on a fresh PC.
#pragma once

#include <functional>
#include <ostream>

#include "host/program_main.h"
#include "host/runner.h"
#include "launcher/launcher_options.h"
#include "pc/pc.h"

namespace zorbvelk {

// One program of the issue: how it runs (its name, close code and script) and its code.
struct IssueProgram {
  pc::ProgramRun run;
  std::function<void(pc::Pc&)> body;
};

// The cover and the walker, with what the options give each of them.
IssueProgram CoverProgram(const LauncherOptions& options);
IssueProgram WalkerProgram(const LauncherOptions& options);

// Reads the issue on runner: the cover, and when it ended by itself with code 0, the walker,
// each on a fresh machine. Says on errors, in one line, why the issue ends when that needs
// saying (exit_reasons.h). Returns the launcher's exit code: the walker's, or the cover's when
// the walker did not run.
int ReadIssue(pc::Runner& runner, const IssueProgram& cover, const IssueProgram& walker,
              std::ostream& errors);

// The launcher after its command line has been read: opens the window that both programs
// share (none headless), then reads the issue in it. Returns the exit code: 2 when no window
// can be opened.
int Launch(const LauncherOptions& options, pc::WindowOpener openWindow, std::ostream& errors);

}  // namespace zorbvelk
