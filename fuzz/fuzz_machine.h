// A fresh headless PC for one fuzz input: simulated clock, an empty script (so the first idle
// point ends the run, as when the user closes the window), and the console's copies of stop
// messages sent to the null device instead of the fuzzer's log.
#pragma once

#include <fcntl.h>

#include <memory>
#include <utility>

#include "host/machine.h"

namespace fuzz {

inline int NullFd() {
  static const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  return fd;
}

// With stdoutIsConsole false, a program's console messages go to the null device instead of
// onto the screen, so a harness can compare the screen with what the reader was given.
inline std::unique_ptr<pc::Machine> MakeMachine(int closeExitCode, bool stdoutIsConsole = true) {
  pc::MachineConfig config;
  config.programName = "fuzz";
  config.script = pc::Script{};
  config.closeExitCode = closeExitCode;
  config.host.stdinFd = NullFd();
  config.host.stdoutFd = NullFd();
  config.host.stderrFd = NullFd();
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = stdoutIsConsole;
  return std::make_unique<pc::Machine>(std::move(config));
}

}  // namespace fuzz
