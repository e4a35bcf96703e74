// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The run-time error stop: the report goes to DOS's standard output (the screen through the
// teletype, or the redirected output) as a stop message, and the program ends with the error
// number, leaving the display as it is.
#include "pc/startup.h"

#include <cstdio>

#include "pc/pc.h"

namespace pc {

void RunTimeError(Pc& pc, uint16_t code, uint32_t location) {
  RunTimeError(pc, code, location, {});
}

void RunTimeError(Pc& pc, uint16_t code, uint32_t location, std::string_view hostNote) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.\r\n",
                static_cast<unsigned>(code), static_cast<unsigned>(location >> 16),
                static_cast<unsigned>(location & 0xFFFF));
  pc.dos().LeaveStopMessage(text);
  if (!hostNote.empty()) pc.LeaveHostNote(hostNote);
  EndRunningProgram(code & 0xFF);  // DOS passes the low byte on as the exit code
}

}  // namespace pc
