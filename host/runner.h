// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Programs' runs, one after another, each on a fresh machine, as their descriptions say
// (run_description.h): in the window they share, or headless.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/machine.h"
#include "host/os/os.h"
#include "host/run_description.h"

namespace host {

class Runner {
 public:
  // startedAs: the program that the user started ("zorbvelk" for the launcher's runs), the title
  // of a stop message's box; empty, each run's own program.
  explicit Runner(std::string startedAs = {});

  // Runs the program on a fresh machine, from its start to its end; returns how it ended.
  RunEnd Run(const RunDescription& run);

 private:
  // The machine of one run. Of its own, and never inlined into Run: Run is on the stack while
  // the program waits, and in the page that makes its code larger, all compiled at its first
  // call on the way to the first frame.
  [[gnu::noinline]] static std::unique_ptr<Machine> NewMachine(const RunDescription& run);
  // Runs the program's body on machine; returns the exit code it ended with (0 when it returned).
  // ended: what follows the program's end, which a build without exceptions takes where the
  // program stopped.
  static int RunBody(const RunDescription& run, Machine& machine,
                     const std::function<RunEnd(int code)>& ended);
  // What follows the program's end on machine: the video's last frame, the recording's end, the
  // stop message's box.
  RunEnd Ended(const RunDescription& run, Machine& machine, int code);

  std::string startedAs_;
  // Whether the user reads standard error on a terminal; if not, a program that stops with a
  // message in a window shows it in a box of the desktop too (Frontend::ShowStopMessage).
  bool stderrIsTerminal_ = StandardErrorIsTerminal();
};

}  // namespace host
