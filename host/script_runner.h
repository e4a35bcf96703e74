// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The runner that takes a script's steps at the program's idle points (see the run contract).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/script_step.h"
#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace host {

// Keeps the place in the script between idle points.
class ScriptRunner {
 public:
  // What the machine should do with the steps taken at one idle point.
  struct Actions {
    std::vector<pc::KeyStroke> keys;  // one, or several joined by frames:0
    std::vector<std::string> shots;
    std::optional<pc::TimeNs> timeOfDayNs;  // the last time note taken
    bool close = false;                     // a close step: the host stops the program
    bool exhausted = false;                 // no step was left at this idle point
    // The steps ended at one that no longer reads as it was checked (Script::Reader::Fault):
    // the run ends here, as at a fault.
    std::string fault;
  };

  explicit ScriptRunner(const Script& script) : steps_(script) {}

  // Called at each idle point with the clock's time: finishes a running wait when its time has
  // come, or counts down the idle points of a frames step, then takes the steps up to and
  // including the first key, wait, frames (of one idle point or more) or close step. A frames
  // step right after a key is taken with it, and frames:0 goes on at once. Shots are returned
  // in order; the machine writes them before it types the keys.
  Actions AtIdlePoint(pc::TimeNs nowNs);

 private:
  Actions TakeSteps(pc::TimeNs nowNs);
  // Reads the next step into next_; false at the end (fault_ set when the steps failed).
  bool Advance();

  Script::Reader steps_;
  std::optional<ScriptStep> next_;  // read ahead, not taken yet
  bool started_ = false;
  std::optional<pc::TimeNs> waitUntil_;
  int64_t framesLeft_ = 0;
  std::string fault_;
};

}  // namespace host
