// SIGINT and SIGTERM as the host's request that the program end, which it does at its next idle
// point as when the user closes the window. From the moment a QuitSignals is made, the two
// signals are blocked: they wait in the process until Requested() takes them, so there is no
// handler and no flag that a handler would have to reach. They stay blocked to the process's
// end, so that one arriving after the last look cannot end the process by its default action
// instead of with the run's exit code. (A blocked signal would be blocked in a program started
// from this one too; the programs start none.)
#pragma once

#include <signal.h>

#include <cstdint>

#include "pc/pc_host.h"

namespace pc {

class QuitSignals {
 public:
  QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // True once either signal has arrived. A look at the pending signals is a system call, and a
  // headless run passes its idle points far faster than anyone sends a signal: the signals are
  // looked at when a few milliseconds of the host's time have passed since the last look.
  bool Requested();

 private:
  sigset_t signals_{};
  bool requested_ = false;
  TimeNs lastLookNs_ = INT64_MIN;
};

}  // namespace pc
