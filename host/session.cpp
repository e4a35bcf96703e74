// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/session.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "host/data_dirs.h"
#include "host/os/os.h"
#include "host/quit_signals.h"
#include "host/session_file.h"
#include "host/session_record.h"
#include "host/video_recorder.h"

#ifndef ZV_VERSION
#define ZV_VERSION "0"
#endif

namespace host {
namespace {

// One line on the host's standard error, written at once, as a script that drives the program
// may be reading it while the program runs.
void ToStderr(const std::string& line) {
  WriteAll(2, line + "\n");
}

// One line of the session, after its name.
void Say(const SessionSetup& setup, const std::string& line) {
  const std::string text = setup.name + ": " + line;
  if (setup.say) {
    setup.say(text);
  } else {
    ToStderr(text);
  }
}

// A program replays its recorded run: its steps, its clock and its words, but for what the
// command line gives.
void ReplayRecorded(const SessionRun& recorded, const Options& options, bool wordsGiven,
                    RunPlan& plan) {
  plan.script = recorded.steps;
  plan.replay = true;
  if (!options.fpsGiven && recorded.fps) plan.clock.fps = *recorded.fps;
  if (!options.clock) plan.clock.startTime = recorded.clock;
  if (!wordsGiven) plan.words = recorded.words;
}

// The runs of the recording to replay that belong to the session's programs, in their order;
// nothing, with error set, for a file that is no such recording.
std::optional<std::vector<const SessionRun*>> RecordedRuns(const SessionSetup& setup,
                                                           const Session& session,
                                                           std::string& error) {
  if (setup.programs.size() == 1) {
    const SessionRun* own = OwnRun(session, setup.name, error);
    if (own == nullptr) return std::nullopt;
    return std::vector<const SessionRun*>{own};
  }
  std::vector<std::string> names;
  for (const SessionProgram& program : setup.programs) names.push_back(program.programSpec->name);
  return RunsOf(session, setup.name, names, error);
}

// The runs' plans of a replay, from its recording; false, with error set, for a recording that
// cannot be replayed, or recorded into again.
bool PlanReplay(const SessionSetup& setup, const Options& options, std::vector<PlannedRun>& runs,
                std::string& error) {
  const std::optional<Session> session = ReadSessionFile(*options.replay, error);
  if (!session) return false;
  const std::optional<std::vector<const SessionRun*>> recorded =
      RecordedRuns(setup, *session, error);
  if (!recorded) return false;
  // Recording onto the file being replayed would empty it before a step of it is taken.
  HostFileInfo target;
  if (options.record && HostFileInfoAt(*options.record, target) &&
      SameHostFile(target, session->file)) {
    error = "cannot record into '" + Printable(options.record->string()) +
            "': it is the file being replayed";
    return false;
  }
  if (!session->endNote.empty()) Say(setup, session->endNote);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i < recorded->size()) {
      ReplayRecorded(*(*recorded)[i], options, setup.programs[i].wordsGiven, runs[i].plan);
    } else {
      // The recording ends before this program: one that runs all the same has no keys.
      runs[i].plan.script = Script{};
      runs[i].plan.replay = true;
    }
  }
  return true;
}

// Why a script's step cannot be recorded: a step a line, so a shot's name with a line break in it
// has no line; and a recording holds only shot names that its replay takes. Empty when it can.
std::string RecordingFault(const ScriptStep& step) {
  if (step.text.find_first_of("\r\n") != std::string::npos) return "a line break in a file name";
  if (step.kind != ScriptStep::Kind::kShot) return "";
  return RecordedShotNameFault(Utf8Path(HostPath(step.shotPath).filename()));
}

// What each program's run takes from the options and, in a replay, from its recording, where
// the options given beside --replay win. False, with error set, for a recording that cannot be
// replayed, or a script that cannot be recorded.
bool PlanRuns(const SessionSetup& setup, const Options& options, std::vector<PlannedRun>& runs,
              std::string& error) {
  for (const SessionProgram& program : setup.programs) {
    RunPlan plan;
    plan.script = program.script;
    plan.clock = ClockSettings{options.fps, options.clock};
    plan.words = program.words;
    runs.push_back({program.programSpec, std::move(plan)});
  }
  if (options.replay && !PlanReplay(setup, options, runs, error)) return false;
  if (!options.record) return true;
  for (const PlannedRun& run : runs) {
    if (!run.plan.script) continue;
    for (const ScriptStep& step : *run.plan.script) {
      const std::string fault = RecordingFault(step);
      if (!fault.empty()) {
        error = "the step '" + Printable(step.text) + "' cannot be recorded: " + fault;
        return false;
      }
    }
  }
  return true;
}

// The window that every run of the session shows, titled for the first program until its
// machine sets the title; null, with error set, when there is none.
std::unique_ptr<Frontend> OpenSessionWindow(const SessionSetup& setup, const Options& options,
                                            WindowOpener openWindow, std::string& error) {
  if (openWindow == nullptr) {
    error = "this build has no window support";
    return nullptr;
  }
  const pc::ProgramSpec& first = *setup.programs.front().programSpec;
  WindowOptions window;
  window.title = first.title.empty() ? first.name : first.title;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  // The window's notes (a capped --scale) go where the program's own messages go.
  window.note = [&setup](const std::string& line) { Say(setup, line); };
  return openWindow(window, error);
}

}  // namespace

int RunSession(const SessionSetup& setup, const Options& options, WindowOpener openWindow) {
  std::string error;
  std::vector<PlannedRun> runs;
  if (!PlanRuns(setup, options, runs, error)) {
    Say(setup, error);
    return 2;
  }
  std::unique_ptr<VideoRecorder> video;
  if (options.video) {
    // One video for the whole session: the launcher's files go on from the cover to the walker.
    VideoSettings settings;
    settings.path = *options.video;
    settings.scale = options.scale > 0 ? options.scale : 3;
    settings.live = !options.headless;
    settings.say = [&setup](const std::string& line) { Say(setup, line); };
    video = OpenVideo(settings, error);
    if (!video) {
      Say(setup, error);
      return 2;
    }
    for (PlannedRun& run : runs) run.plan.video = video.get();
  }
  std::unique_ptr<Frontend> window;
  if (!options.headless) {
    window = OpenSessionWindow(setup, options, openWindow, error);
    if (!window) {
      Say(setup, "cannot open a window: " + error + "; --headless runs without one");
      return 2;
    }
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (options.record) {
    // Every program's run, a section each in a session of several.
    recorder = SessionRecorder::Create(*options.record, setup.name, ZV_VERSION, error);
    if (!recorder) {
      Say(setup, error);
      return 2;
    }
    for (PlannedRun& run : runs) run.plan.recorder = recorder.get();
  }
  // Only now are the quit signals taken: while the window is being made the program has no idle
  // point to notice them, and a signal ends it as it would any program.
  std::optional<QuitSignals> quitSignals;
  std::function<bool()> quitRequested = setup.quitRequested;
  if (!quitRequested) {
    quitSignals.emplace();
    quitRequested = [&quitSignals] { return quitSignals->Requested(); };
  }
  Runner runner(std::move(window), DataDirs(), std::move(quitRequested), setup.name);
  int code = setup.order ? setup.order(runner, runs)
                         : runner.Run(*runs.front().programSpec, runs.front().plan).code;
  if (video && !video->Finish()) code = kVideoFailedExitCode;
  if (recorder && !recorder->Fault().empty()) {
    Say(setup, "the recording is incomplete: " + recorder->Fault());
  }
  return code;
}

int WriteToStandardOutput(const std::string& name, const std::string& text) {
  // Through the descriptor, as every message: on Windows a GUI program started without standard
  // handles gets the console's there only.
  if (WriteAll(1, text) == text.size()) return 0;
  const int failure = errno;
  ToStderr(name + ": cannot write to standard output: " + std::strerror(failure));
  return 2;
}

int GuardedMain(const std::string& name, const std::function<int()>& main) {
  // A descriptor 0, 1 or 2 left closed would be the number of the next file opened (a
  // recording), and every message for standard error would land in it.
  OpenClosedStandardHandles();
#if defined(__cpp_exceptions)
  try {
    return main();
  } catch (const std::exception& e) {
    ToStderr(name + ": internal error: " + e.what());
  } catch (...) {
    ToStderr(name + ": internal error");
  }
  return 70;
#else
  // Without exceptions a fault aborts where it happens, with the C library's own message.
  static_cast<void>(name);
  return main();
#endif
}

}  // namespace host
