// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Programs' runs, one after another, each on a fresh machine over one frontend: the window, or
// none headless. A run is a program's `ProgramSpec` (pc/program_spec.h) and its plan: what the
// command line and a recording make of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/frontend.h"
#include "host/machine.h"
#include "host/os/os.h"
#include "host/run_recorder.h"
#include "host/script.h"
#include "host/video_recorder.h"
#include "pc/program_spec.h"

namespace host {

// How one program runs: its keyboard, its clock, its words and its recording.
struct RunEnd {
  int code = 0;
  RunEndCause cause = RunEndCause::kProgram;
};

struct RunPlan {
  // The keyboard of a scripted or replayed run. Nothing: the window's keys, or headless none at
  // all (the run ends at its first idle point, as when the user closes the window).
  std::optional<Script> script;
  ClockSettings clock;              // frames per second and the time of day at the start
  bool replay = false;              // the script is a recorded session's run
  std::vector<std::string> words;   // the program's own command line
  RunRecorder* recorder = nullptr;  // --record: the run is a section of it (not owned)
  VideoRecorder* video = nullptr;   // --video: the run's frames go into it (not owned)
  // A build without exceptions (the browser's) cannot bring the program's end back down its
  // stack to Run's caller: the runner finishes the run where the program stopped and hands its
  // end to this, which must not return (the page's module ends its instance there).
  std::function<void(const RunEnd& end)> endsWithoutReturn;
};

// How one program's run ended: its exit code, and whether the program ended by itself or as
// closed (the window closed, the host asked it to end, its script was used up).
class Runner {
 public:
  // window: the frontend that every run shows; null for headless runs, on the simulated clock.
  // dataDirs: where DOS looks for files after the current directory (UTF-8 host paths).
  // quitRequested: whether the host asks the running program to end (the quit signals), looked at
  // by its idle points; unset, it never does. startedAs: the program that the user started
  // ("zorbvelk" for the launcher's runs), the title of a stop message's box; empty, each run's
  // own program.
  explicit Runner(std::unique_ptr<Frontend> window, std::vector<std::string> dataDirs = {},
                  std::function<bool()> quitRequested = {}, std::string startedAs = {});

  // Runs the program on a fresh machine, from its start to its end; returns how it ended.
  RunEnd Run(const pc::ProgramSpec& programSpec, const RunPlan& plan);

 private:
  // What follows the program's end on machine: the stop message's box, the recording's end.
  RunEnd Ended(const pc::ProgramSpec& programSpec, const RunPlan& plan, Machine& machine, int code);
  // The machine of one run. Of its own, and never inlined into Run: Run is on the stack while
  // the program waits, and in the page that makes its code larger, all compiled at its first
  // call on the way to the first frame.
  [[gnu::noinline]] std::unique_ptr<Machine> NewMachine(const pc::ProgramSpec& programSpec,
                                                        const RunPlan& plan);

  std::unique_ptr<Frontend> window_;
  std::vector<std::string> dataDirs_;
  std::function<bool()> quitRequested_;
  std::string startedAs_;
  // Whether the user reads standard error on a terminal; if not, a program that stops with a
  // message in a window shows it in a box of the desktop too (Frontend::ShowStopMessage).
  bool stderrIsTerminal_ = StandardErrorIsTerminal();
};

}  // namespace host
