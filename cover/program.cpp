// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/program.h"

#include <string>
#include <vector>

#include "cover/command_tail.h"
#include "cover/cover.h"
#include "pc/pc.h"

namespace cover {
namespace {

// The numbers here are text only and have to be kept in step with the code by hand: 15 and 999
// with the limits in ParseTimeout, 100 with the short reads of the font and the picture, 203 with
// the font table's allocation, and 255 with closeExitCode below.
constexpr const char* kHelp =
    "TIMEOUT is the time each screen waits, in seconds (default 15, at most 999; 0 waits\n"
    "for a key; a negative value passes both screens at once). DATE is shown on the cover\n"
    "followed by \" 1994\".\n"
    "\n"
    "Keys: any key goes on to the credits, and on the credits ends the cover;\n"
    "Ctrl+Break stops the cover.\n"
    "\n"
    "Files: FONT7X7.DAT and PLASPIC.DAT, in the current directory, beside the program or\n"
    "in the installed data directory.\n"
    "\n"
    "Exit codes: 0 at the end; the DOS error number when a data file cannot be opened\n"
    "(2 not found, 5 access refused); 100 when a data file is too short; 203 when memory\n"
    "runs out; 255 on Ctrl+Break or when the window is closed; 2 for a bad option or\n"
    "script, a script's shot or a video that cannot be written, or when no window can be\n"
    "opened (no display). Code 2 is shared by a data file not found, a bad option or\n"
    "script, a shot or video not written and no window; the message says which.\n";

// The words are the DOS command tail that the cover takes its two parameters from.
void Body(pc::Pc& pc, const std::vector<std::string>& words) {
  // The cover is a local object, so each call of Body starts with a new one and nothing in it
  // carries over from an earlier run.
  Cover cover(pc);
  cover.Run(BuildCommandTail(words));
}

}  // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference, and every call returns the same object. The initialisers are designated, so they
// must stay in the order in which ProgramSpec declares its members. In the order that usage gives,
// the issue words are a TIMEOUT of 15 and a DATE of DECEMBER.
const pc::ProgramSpec& ThisProgram() {
  // Closed, the cover ends as on Ctrl-Break.
  static const pc::ProgramSpec programSpec{.name = "zvkcover",
                                           .title = "ZORB VELK #1 — cover",
                                           .closeExitCode = 255,
                                           .summary = "the animated cover of ZORB VELK issue #1",
                                           .usage = "[TIMEOUT [DATE]]",
                                           .help = kHelp,
                                           .issueWords = {"15", "DECEMBER"},
                                           .body = Body};
  return programSpec;
}

}  // namespace cover
