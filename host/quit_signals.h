// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's request that the program end (SIGINT, SIGTERM and SIGHUP; on Windows Ctrl+C,
// Ctrl+Break and a closed console), which it does at its next idle point as when the user closes
// the window. From the moment a QuitSignals is made, the requests no longer end the process by
// themselves (host/os/os.h says how on each host); Requested() takes them.
#pragma once

#include <cstdint>

#include "pc/pc_host.h"

namespace host {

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
  bool requested_ = false;
  pc::TimeNs lastLookNs_ = INT64_MIN;
};

}  // namespace host
