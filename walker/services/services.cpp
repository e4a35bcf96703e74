// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/services.h"

#include <utility>

namespace walker {

// Builds the service layer in member declaration order. startup must record the machine before
// Begin replaces its vectors and break checking, and programEnd refers to startup.
Services::Services(pc::Pc& machine, std::vector<uint8_t> dataStore)
    : pc(machine),
      startup(StartupState::Record(machine)),
      programEnd(machine, startup),
      display(machine, programEnd),
      keyboard(machine, startup, programEnd),
      text(programEnd),
      data(std::move(dataStore), programEnd) {
  programEnd.Begin();
}

}  // namespace walker
