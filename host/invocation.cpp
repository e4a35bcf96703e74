// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/invocation.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "host/data_dirs.h"
#include "host/named_line.h"
#include "host/os/os.h"
#include "host/printable_text.h"
#include "host/quit_signals.h"
#include "host/session_file.h"
#include "host/session_record.h"
#include "host/version.h"
#include "host/video_recorder.h"

namespace host {
namespace {

// One line of the invocation, after its name.
void Say(const InvocationSetup& setup, const std::string& line) {
  if (setup.say) {
    setup.say(NamedLine(setup.name, line));
  } else {
    WriteNamedLine(2, setup.name, line);
  }
}

// A program replays its recorded run: its steps, its clock and its words, but for what the
// command line gives.
void ReplayRecorded(const SessionRun& recorded, const Options& options, RunDescription& run) {
  run.script = recorded.steps;
  run.replay = true;
  if (!options.fpsGiven && recorded.fps) run.clock.fps = *recorded.fps;
  if (!options.clock) run.clock.startTime = recorded.clock;
  if (!run.wordsGiven) run.words = recorded.words;
}

// The runs of the recording to replay that belong to the invocation's programs, in their order;
// nothing, with error set, for a file that is no such recording.
std::optional<std::vector<const SessionRun*>> RecordedRuns(const InvocationSetup& setup,
                                                           const Session& session,
                                                           std::string& error) {
  if (setup.runs.size() == 1) {
    const SessionRun* own = OwnRun(session, setup.name, error);
    if (own == nullptr) return std::nullopt;
    return std::vector<const SessionRun*>{own};
  }
  std::vector<std::string> names;
  for (const RunDescription& run : setup.runs) names.push_back(run.program.name);
  return RunsOf(session, setup.name, names, error);
}

// What the runs of a replay take from its recording; false, with error set, for a recording that
// cannot be replayed, or recorded into again.
bool DescribeReplay(const InvocationSetup& setup, const Options& options,
                    std::vector<RunDescription>& runs, std::string& error) {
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
      ReplayRecorded(*(*recorded)[i], options, runs[i]);
    } else {
      // The recording ends before this program: one that runs all the same has no keys.
      runs[i].script = Script{};
      runs[i].replay = true;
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
bool DescribeRuns(const InvocationSetup& setup, const Options& options,
                  std::vector<RunDescription>& runs, std::string& error) {
  runs = setup.runs;
  for (RunDescription& run : runs) run.clock = ClockSettings{options.fps, options.clock};
  if (options.replay && !DescribeReplay(setup, options, runs, error)) return false;
  if (!options.record) return true;
  for (const RunDescription& run : runs) {
    if (!run.script) continue;
    for (const ScriptStep& step : *run.script) {
      const std::string fault = RecordingFault(step);
      if (!fault.empty()) {
        error = "the step '" + Printable(step.text) + "' cannot be recorded: " + fault;
        return false;
      }
    }
  }
  return true;
}

// The window that every run of the invocation shows, titled for the first program until its
// machine sets the title; null, with error set, when there is none.
std::unique_ptr<Frontend> OpenInvocationWindow(const InvocationSetup& setup, const Options& options,
                                               WindowOpener openWindow, std::string& error) {
  if (openWindow == nullptr) {
    error = "this build has no window support";
    return nullptr;
  }
  const pc::ProgramSpec& first = setup.runs.front().program;
  WindowOptions window;
  window.title = first.title.empty() ? first.name : first.title;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  // The window's notes (a capped --scale) go where the program's own messages go.
  window.note = [&setup](const std::string& line) { Say(setup, line); };
  return openWindow(window, error);
}

}  // namespace

int RunInvocation(const InvocationSetup& setup, const Options& options, WindowOpener openWindow) {
  std::string error;
  std::vector<RunDescription> runs;
  if (!DescribeRuns(setup, options, runs, error)) {
    Say(setup, error);
    return 2;
  }
  std::unique_ptr<VideoRecorder> video;
  if (options.video) {
    // One video for the whole invocation: the launcher's files go on from the cover to the walker.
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
  }
  // Headless is decided here, once: a run shows the window that opened, and none without one.
  std::unique_ptr<Frontend> window;
  if (!options.headless) {
    window = OpenInvocationWindow(setup, options, openWindow, error);
    if (!window) {
      Say(setup, "cannot open a window: " + error + "; --headless runs without one");
      return 2;
    }
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (options.record) {
    // Every program's run, one after another in an invocation of several.
    recorder = SessionRecorder::Create(*options.record, setup.name, Version(), error);
    if (!recorder) {
      Say(setup, error);
      return 2;
    }
  }
  // Only now are the quit signals taken: while the window is being made the program has no idle
  // point to notice them, and a signal ends it as it would any program.
  std::optional<QuitSignals> quitSignals;
  std::function<bool()> quitRequested = setup.quitRequested;
  if (!quitRequested) {
    quitSignals.emplace();
    quitRequested = [&quitSignals] { return quitSignals->Requested(); };
  }
  const std::vector<std::string> dataDirs = DataDirs();
  for (RunDescription& run : runs) {
    run.window = window.get();
    run.dataDirs = dataDirs;
    run.quitRequested = quitRequested;
    run.recorder = recorder.get();
    run.video = video.get();
  }
  Runner runner(setup.name);
  int code = setup.order ? setup.order(runner, runs) : runner.Run(runs.front()).code;
  if (video && !video->Finish()) code = kVideoFailedExitCode;
  if (recorder && !recorder->Fault().empty()) {
    Say(setup, "the recording is incomplete: " + recorder->Fault());
  }
  // The window closes first, while the quit signals are still taken and the recording open.
  window.reset();
  return code;
}

int WriteToStandardOutput(const std::string& name, const std::string& text) {
  // Through the descriptor, as every message: on Windows a GUI program started without standard
  // handles gets the console's there only.
  if (WriteAll(1, text) == text.size()) return 0;
  const int failure = errno;
  WriteNamedLine(2, name,
                 std::string("cannot write to standard output: ") + std::strerror(failure));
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
    WriteNamedLine(2, name, std::string("internal error: ") + e.what());
  } catch (...) {
    WriteNamedLine(2, name, "internal error");
  }
  return 70;
#else
  // Without exceptions a fault aborts where it happens, with the C library's own message.
  static_cast<void>(name);
  return main();
#endif
}

}  // namespace host
