// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How a program ends: with its exit code, by DOS's function 4Ch, a run-time error, Ctrl-Break,
// or the host when the window closes, from wherever in the program that happens.
#pragma once

#include <functional>

namespace pc {

// Thrown with the exit code where the build has exceptions; whatever runs the program catches
// it, restores the host and ends with code.
struct ProgramEnd {
  int code = 0;
};

// Ends the running program with code. With exceptions, a ProgramEnd that goes back down the
// program's stack to whatever runs it. A build without them (the browser's) has no way back
// down: the handler that the runner set for the run is called where the program stopped, and
// it finishes the run without returning.
[[noreturn]] void EndRunningProgram(int code);

// The handler of a build without exceptions, for the run now starting; an empty one when the
// run is over. It must not return: should it, the process aborts.
void SetProgramEndHandler(std::function<void(int code)> handler);

}  // namespace pc
