// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker's service layer in one object: what it noted at start, the program end, the
// display, the keyboard with its text helpers, and the data store.
#pragma once

#include <cstdint>
#include <vector>

#include "walker/services/data_store.h"
#include "walker/services/display_services.h"
#include "walker/services/keyboard_service.h"
#include "walker/services/program_end.h"
#include "walker/services/startup_state.h"
#include "walker/services/text_helpers.h"

namespace pc {
class Pc;
}

namespace walker {

struct Services {
  // Notes the PC's state and takes over what the run-time library takes over, before the
  // walker's first statement.
  Services(pc::Pc& machine, std::vector<uint8_t> dataStore);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  pc::Pc& pc;
  StartupState startup;
  ProgramEndService programEnd;
  DisplayServices display;
  KeyboardService keyboard;
  TextHelpers text;
  DataStore data;
};

}  // namespace walker
