// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The run-time error stop that the programs share.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/pc.h"

namespace pc {

// The run-time error stop: DOS's standard output gets "Runtime error NNN at SSSS:OOOO." and
// CR LF (a stop message: left for the user when it went to the screen), the display is left as
// it is, and the program ends with the error number as exit code. location identifies the
// failing call.
[[noreturn]] void RunTimeError(Pc& pc, uint16_t code, uint32_t location);
// The same stop, with a note for the host's standard error after the report (Pc::LeaveHostNote):
// what the report's number does not say.
[[noreturn]] void RunTimeError(Pc& pc, uint16_t code, uint32_t location, std::string_view hostNote);

}  // namespace pc
