// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A fresh headless PC for one fuzz input: simulated clock, an empty script (so the first idle
// point ends the run, as when the user closes the window), and the console's copies of stop
// messages sent to the null device instead of the fuzzer's log.
#pragma once

#include <fcntl.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "host/machine.h"

namespace fuzz {

inline int NullFd() {
  static const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  return fd;
}

// The one machine of an input lives in storage kept from input to input: a fresh heap block of
// its size (the adapter's 256 KiB of planes among it) is new memory each time under the address
// sanitizer, and its first touch costs a run more than most readers do. Each input still gets a
// newly constructed machine, destroyed when the pointer goes.
struct MachineSlot {
  alignas(host::Machine) unsigned char bytes[sizeof(host::Machine)];
  bool inUse = false;
};

inline MachineSlot& TheMachineSlot() {
  static MachineSlot* const slot = new MachineSlot;
  return *slot;
}

struct DestroyInSlot {
  void operator()(host::Machine* machine) const {
    machine->~Machine();
    TheMachineSlot().inUse = false;
  }
};

using FuzzMachine = std::unique_ptr<host::Machine, DestroyInSlot>;

// With stdoutIsConsole false, a program's console messages go to the null device instead of
// onto the screen, so a harness can compare the screen with what the reader was given.
inline FuzzMachine MakeMachine(int closeExitCode, bool stdoutIsConsole = true) {
  host::RunDescription config;
  config.program.name = "fuzz";
  config.script = host::Script{};
  config.program.closeExitCode = closeExitCode;
  config.host.stdinFd = NullFd();
  config.host.stdoutFd = NullFd();
  config.host.stderrFd = NullFd();
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = stdoutIsConsole;
  MachineSlot& slot = TheMachineSlot();
  if (slot.inUse) std::abort();  // one machine an input
  slot.inUse = true;
  return FuzzMachine(new (slot.bytes) host::Machine(std::move(config)));
}

}  // namespace fuzz
