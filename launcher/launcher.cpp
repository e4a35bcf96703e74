#include "launcher/launcher.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cover/command_tail.h"
#include "cover/cover.h"
#include "host/data_dirs.h"
#include "host/session_file.h"
#include "host/session_record.h"
#include "host/window.h"
#include "launcher/exit_reasons.h"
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

std::function<void(pc::Pc&)> CoverBody(const std::vector<std::string>& words) {
  return [tail = cover::BuildCommandTail(words)](pc::Pc& pc) {
    cover::Cover program(pc);
    program.Run(tail);
  };
}

// A program of the issue replays its recorded run: its steps, its clock and its words, but for
// what the command line gives.
void ReplayRun(const pc::SessionRun& recorded, const LauncherOptions& options, bool ownWords,
               IssueProgram& program) {
  program.run.script = recorded.steps;
  program.run.replay = true;
  pc::ClockSettings clock{options.fps, options.clock};
  if (!options.fpsGiven && recorded.fps) clock.fps = *recorded.fps;
  if (!options.clock) clock.startTime = recorded.clock;
  program.run.clock = clock;
  if (!ownWords) program.run.words = recorded.words;
}

}  // namespace

IssueProgram CoverProgram(const LauncherOptions& options) {
  IssueProgram cover;
  cover.run = pc::ProgramRun{"zvkcover", kCoverCloseCode, options.coverScript};
  cover.run.title = "ZORB VELK #1 — cover";
  cover.run.words = options.coverArgs;
  cover.body = CoverBody(cover.run.words);
  return cover;
}

IssueProgram WalkerProgram(const LauncherOptions& options) {
  IssueProgram walker;
  walker.run = pc::ProgramRun{"roamer", kWalkerCloseCode, options.walkerScript};
  walker.run.title = "ZORB VELK #1 — walker";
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
  IssueProgram cover = CoverProgram(options);
  IssueProgram walker = WalkerProgram(options);
  if (options.replay) {
    // The session of the issue: the cover's run, then the walker's when the cover led on.
    std::string error;
    const std::optional<pc::Session> session = pc::ReadSessionFile(*options.replay, error);
    std::optional<std::vector<const pc::SessionRun*>> runs;
    if (session) runs = pc::RunsOf(*session, "zorbvelk", {cover.run.name, walker.run.name}, error);
    if (!runs) {
      errors << "zorbvelk: " << error << "\n";
      return 2;
    }
    ReplayRun(*runs->front(), options, options.coverArgsGiven, cover);
    cover.body = CoverBody(cover.run.words);
    if (runs->size() > 1) {
      ReplayRun(*runs->back(), options, false, walker);
    } else {
      // The recording ends within the cover: a walker that runs all the same has no keys.
      walker.run.script = pc::Script{};
      walker.run.replay = true;
    }
  }

  pc::RunnerSettings settings;
  settings.headless = options.headless;
  settings.clock = pc::ClockSettings{options.fps, options.clock};
  settings.dataDirs = pc::DataDirs();

  std::unique_ptr<pc::Frontend> window;
  if (!options.headless) {
    // One window for the whole issue: each program's machine shows its screen in it and gives
    // it its title; its size, place and full-screen state stay the reader's.
    pc::WindowOptions windowOptions{cover.run.title, options.scale, options.fullscreen,
                                    options.fps};
    windowOptions.note = [&errors](const std::string& line) {
      errors << "zorbvelk: " << line << "\n" << std::flush;
    };
    std::string error = "this build has no window support";
    if (openWindow != nullptr) window = openWindow(windowOptions, error);
    if (!window) {
      errors << "zorbvelk: cannot open a window: " << error << "; --headless runs without one\n";
      return 2;
    }
  }
  std::unique_ptr<pc::SessionRecorder> recorder;
  if (options.record) {
    // Both programs' runs, a section each.
    std::string error;
    recorder = pc::SessionRecorder::Create(*options.record, "zorbvelk", ZV_VERSION, error);
    if (!recorder) {
      errors << "zorbvelk: " << error << "\n";
      return 2;
    }
    settings.recorder = recorder.get();
  }
  // The quit signals are taken from here on (as the programs' common main does).
  pc::Runner runner(std::move(settings), std::move(window));
  const int code = ReadIssue(runner, cover, walker, errors);
  if (recorder && !recorder->Fault().empty()) {
    errors << "zorbvelk: the recording is incomplete: " << recorder->Fault() << "\n";
  }
  return code;
}

}  // namespace zorbvelk
