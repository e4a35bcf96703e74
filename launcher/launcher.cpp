#include "launcher/launcher.h"

#include <memory>
#include <string>
#include <utility>

#include "cover/command_tail.h"
#include "cover/cover.h"
#include "launcher/exit_reasons.h"
#include "platform/frontend/data_dirs.h"
#include "platform/frontend/window.h"
#include "walker/walker.h"

namespace zorbvelk {

namespace {

// The exit codes with which the programs end when their window is closed (their run contract).
constexpr int kCoverCloseCode = 255;
constexpr int kWalkerCloseCode = 0;

// Runs one program of the issue; says why it ended when that needs saying.
pc::RunEnd RunOne(pc::Runner& runner, Program which, const IssueProgram& program,
                  std::ostream& errors) {
  const pc::RunEnd end = runner.Run(program.run, program.body);
  const std::string reason = DescribeEnd(which, end, program.run.script.has_value());
  if (!reason.empty()) errors << "zorbvelk: " << reason << "\n" << std::flush;
  return end;
}

}  // namespace

IssueProgram CoverProgram(const LauncherOptions& options) {
  IssueProgram cover;
  cover.run = pc::ProgramRun{"zvkcover", kCoverCloseCode, options.coverScript};
  cover.body = [tail = cover::BuildCommandTail(options.coverArgs)](pc::Pc& pc) {
    cover::Cover program(pc);
    program.Run(tail);
  };
  return cover;
}

IssueProgram WalkerProgram(const LauncherOptions& options) {
  IssueProgram walker;
  walker.run = pc::ProgramRun{"roamer", kWalkerCloseCode, options.walkerScript};
  walker.body = [](pc::Pc& pc) {
    walker::Walker program(pc);
    program.Run();
  };
  return walker;
}

int ReadIssue(pc::Runner& runner, const IssueProgram& cover, const IssueProgram& walker,
              std::ostream& errors) {
  const pc::RunEnd coverEnd = RunOne(runner, Program::kCover, cover, errors);
  // Only a cover that ended by itself at its end leads on: one closed, interrupted or stopped
  // by its script ends the issue whatever its code.
  if (coverEnd.cause != pc::RunEndCause::kProgram || coverEnd.code != 0) return coverEnd.code;
  return RunOne(runner, Program::kWalker, walker, errors).code;
}

int Launch(const LauncherOptions& options, pc::WindowOpener openWindow, std::ostream& errors) {
  const IssueProgram cover = CoverProgram(options);
  const IssueProgram walker = WalkerProgram(options);

  pc::RunnerSettings settings;
  settings.headless = options.headless;
  settings.clock = pc::ClockSettings{options.fps, options.clock};
  settings.dataDirs = pc::DataDirs();

  std::unique_ptr<pc::Frontend> window;
  if (!options.headless) {
    // One window for the whole issue: each program's machine shows its screen in it and gives
    // it its title; its size, place and full-screen state stay the reader's.
    const pc::WindowOptions windowOptions{cover.run.name, options.scale, options.fullscreen,
                                          options.fps};
    std::string error = "this build has no window support";
    if (openWindow != nullptr) window = openWindow(windowOptions, error);
    if (!window) {
      errors << "zorbvelk: cannot open a window: " << error << "; --headless runs without one\n";
      return 2;
    }
  }
  // The quit signals are taken from here on (as the programs' common main does).
  pc::Runner runner(std::move(settings), std::move(window));
  return ReadIssue(runner, cover, walker, errors);
}

}  // namespace zorbvelk
