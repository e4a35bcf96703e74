// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One program's run, described whole: what runs, its keyboard, clock and words, where it shows
// and what records it. The session describes each run once, from the command line and a
// recording to replay; the runner hands the description to the run's machine. And how a run
// ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/frontend.h"
#include "host/run_recorder.h"
#include "host/script.h"
#include "host/video_recorder.h"
#include "pc/pc_host.h"
#include "pc/program_spec.h"

namespace host {

// How a run ended: by the program itself (its exit, a run-time error, the end of its code), or
// stopped by the host at an idle point, and then why: the window closed, the host asked the
// program to end, the script was used up, a shot of the script could not be written, a replay's
// file changed after it was read, or the run's video could not be written.
enum class RunEndCause {
  kProgram,
  kWindowClosed,
  kQuitRequested,
  kScriptEnded,
  kShotFailed,
  kVideoFailed,
  kRecordingChanged,
};

// The exit code of a run that ends at a shot it could not write, or at a replayed step that no
// longer reads as it was checked: a fault of the run, as a bad script is a fault of the command
// line.
inline constexpr int kShotFailedExitCode = 2;
// And of one that ends because its video cannot be written.
inline constexpr int kVideoFailedExitCode = 2;
inline constexpr int kRecordingChangedExitCode = 2;

// How one program's run ended: its exit code, and whether the program ended by itself or the
// host stopped it (the window closed, the host asked it to end, its script was used up).
struct RunEnd {
  int code = 0;
  RunEndCause cause = RunEndCause::kProgram;
};

struct RunDescription {
  // What runs: its name (in messages, shot names and recordings; "pc" until one is given), its
  // window's title, its exit code when the host stops it, and its body.
  pc::ProgramSpec program = [] {
    pc::ProgramSpec unnamed;
    unnamed.name = "pc";
    return unnamed;
  }();
  std::vector<std::string> words;  // the program's own command line
  bool wordsGiven = false;         // the words are the command line's: they win over a replay's
  // The keyboard of a scripted or replayed run. Nothing: the window's keys, or headless none at
  // all (the run ends at its first idle point, as when the user closes the window).
  std::optional<Script> script;
  bool replay = false;  // the script is a recorded session's run
  ClockSettings clock;  // frames per second and the time of day at the start
  // The window that the run shows (not owned; it outlives the run, and may show several runs one
  // after another). Null: the run is headless, with no real keyboard and the simulated clock.
  Frontend* window = nullptr;
  std::vector<std::string> dataDirs;  // where DOS looks after the current directory (UTF-8)
  pc::HostHandles host;               // the host's standard handles as the PC's DOS sees them
  // Whether the host asks the program to end (SIGINT, SIGTERM, SIGHUP): looked at by every idle
  // point and while standard input is awaited. Unset: it never does.
  std::function<bool()> quitRequested;
  // --record (not owned): the recording that the run's steps go into, after those of the runs
  // before it; it hears of every idle point, key and shot, and of the host's stop. A recorded or
  // replayed run counts each idle point as one frame of the display, with a window too, and the
  // time of day the program reads moves at idle points only (in a replay, by its time notes);
  // a replay types no key of the window.
  RunRecorder* recorder = nullptr;
  VideoRecorder* video = nullptr;  // --video (not owned): the run's frames go into it
  // A build without exceptions (the browser's) cannot bring the program's end back down its
  // stack to the runner's caller: the runner finishes the run where the program stopped and
  // hands its end to this, which must not return (the page's module ends its instance there).
  std::function<void(const RunEnd& end)> endsWithoutReturn;

  bool Headless() const { return window == nullptr; }
};

}  // namespace host
