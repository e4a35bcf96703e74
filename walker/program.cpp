// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/program.h"

#include <string>
#include <vector>

#include "pc/pc.h"
#include "walker/walker.h"

namespace walker {
namespace {

constexpr const char* kHelp =
    "Keys: the arrow keys (or H, P, K, M) walk one cell; Escape ends.\n"
    "Without --script, a redirected standard input gives the keys: each byte read is taken\n"
    "as a key, and the end of the input ends the walk. A script is the keyboard: with it,\n"
    "standard input is not read.\n"
    "Exit codes: 0 at a normal end; the error code (2, 4, 5, 6, 7, 9, 10) after a fatal\n"
    "error report; 1 after a failure of the run-time start; 2 for a bad option or script,\n"
    "a script's shot or a video that cannot be written, or when no window can be opened\n"
    "(no display). Code 2 is shared by fatal error 2 (Syntax error), a bad option or\n"
    "script, a shot or video not written and no window; the message says which.\n";

// The walker takes no command line of its own; anything after the options is ignored, as a DOS
// program ignores a command tail it has no use for.
void Body(pc::Pc& pc, const std::vector<std::string>&) {
  Walker walker(pc);
  walker.Run();
}

}  // namespace

const pc::ProgramSpec& ThisProgram() {
  // Closed, the walker ends as on Escape.
  static const pc::ProgramSpec programSpec{
      .name = "roamer",
      .title = "ZORB VELK #1 — walker",
      .closeExitCode = 0,
      .summary = "walk a tile map in the 320x200, 256-colour mode",
      .usage = "",  // no words of its own
      .help = kHelp,
      .issueWords = {},  // none: it takes no words
      .body = Body};
  return programSpec;
}

}  // namespace walker
