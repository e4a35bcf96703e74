// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// RunRecorder: what a recording hears of the runs in it. The machine of each run tells it of
// every idle point, every key that reaches the keyboard, every shot, and of the host stopping the
// program (the window closed, the script used up, a quit request); the runner of the start and
// the end of each run. The machine and the runner know the
// recording only through this, so that a build that never records (the page) does not carry the
// recorder that writes the file (session_record.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace host {

class RunRecorder {
 public:
  RunRecorder() = default;
  virtual ~RunRecorder() = default;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // A program's run starts: its head (in a recording of several programs), the time of day at
  // the start, the frame rate and the program's own words.
  virtual void BeginRun(std::string_view program, pc::TimeNs startTimeOfDayNs, int fps,
                        const std::vector<std::string>& words) = 0;
  // From the machine of the run.
  virtual void IdlePointBegins() = 0;
  virtual void Key(const pc::KeyStroke& stroke) = 0;
  virtual void Shot(const std::string& path) = 0;
  // The idle point ends; timeOfDayNs is the time of day that the program reads until the next.
  virtual void IdlePointEnds(pc::TimeNs timeOfDayNs) = 0;
  // The host stops the program at the current idle point, as when the window is closed.
  virtual void Closed() = 0;
  // The run has ended with the exit code.
  virtual void EndRun(int exitCode) = 0;
};

}  // namespace host
