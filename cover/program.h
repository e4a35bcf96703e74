// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover as a program: what its main, the launcher and the tests start it from.
#pragma once

#include "pc/program_spec.h"

namespace cover {

// zvkcover: its name, window title, close code (255, as on Ctrl-Break), help and code.
const pc::ProgramSpec& ThisProgram();

}  // namespace cover
