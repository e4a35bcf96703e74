// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker as a program: what its main, the launcher and the tests start it from.
#pragma once

#include "pc/program_spec.h"

namespace walker {

// roamer: its name, window title, close code (0, as on Escape), help and code.
const pc::ProgramSpec& ThisProgram();

}  // namespace walker
