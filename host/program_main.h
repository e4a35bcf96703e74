// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The common main of both programs: the options, the help and version texts, and the program's
// invocation (invocation.h), whose exit code it returns.
#pragma once

#include "host/invocation.h"
#include "pc/program_spec.h"

namespace host {

// The main of the program that programSpec describes, with the command line argv; returns the
// process exit code. openWindow: the window of the build (OpenWindow, window.h).
int ProgramMain(int argc, char** argv, const pc::ProgramSpec& programSpec, WindowOpener openWindow);

}  // namespace host
