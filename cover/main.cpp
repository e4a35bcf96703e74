// zvkcover: the animated cover.
#include <string>
#include <vector>

#include "cover/command_tail.h"
#include "cover/cover.h"
#include "host/program_main.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
  pc::ProgramInfo info;
  info.name = "zvkcover";
  info.title = "ZORB VELK #1 — cover";
  info.summary = "the animated cover of ZORB VELK issue #1";
  info.usageArgs = "[TIMEOUT [DATE]]";
  info.helpBody =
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
      "script, a script's shot that cannot be written, or when no window can be opened (no\n"
      "display). Code 2 is shared by a data file not found, a bad option or script, a shot\n"
      "not written and no window; the message says which.\n";
  info.closeExitCode = 255;

  auto body = [](pc::Pc& pc, const std::vector<std::string>& args) {
    cover::Cover program(pc);
    program.Run(cover::BuildCommandTail(args));
  };
  return pc::RunProgram(argc, argv, info, body, pc::OpenWindow);
}
