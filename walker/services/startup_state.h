// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the service layer notes about the PC before the walker's first statement runs.
#pragma once

#include <cstdint>

#include "pc/dos.h"

namespace pc {
class Pc;
}

namespace walker {

struct StartupState {
  uint8_t videoMode = 0x03;    // StartupVideoMode
  bool stdinIsConsole = true;  // false: keys come from standard input, byte by byte
  bool stdoutIsConsole = true;
  bool enhancedKeyboard = false;  // use the 101/102-key read and peek functions
  bool breakChecking = true;      // the DOS Ctrl-Break checking state found at start
  pc::InterruptVectors vectors;   // the handlers the service layer replaced

  // Reads the state from the machine; changes nothing.
  static StartupState Record(pc::Pc& pc);
};

// The vectors the run-time library takes over at start: divide error, overflow, critical error.
inline constexpr uint8_t kReplacedVectors[] = {0x00, 0x04, 0x24};

}  // namespace walker
