// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One step of a script (see the run contract), as its reader gives it.
#pragma once

#include <cstdint>
#include <string>

#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace host {

struct ScriptStep {
  // kTime is a recorded session's note of the time of day, not a step of --script.
  enum class Kind { kKey, kWait, kShot, kFrames, kClose, kTime };
  Kind kind = Kind::kKey;
  std::string text;            // the step as written, for messages
  pc::KeyStroke key{};         // kKey: what the US keyboard delivers
  pc::TimeNs waitNs = 0;       // kWait
  std::string shotPath;        // kShot: .png or .txt, a UTF-8 host path
  int64_t frames = 0;          // kFrames
  pc::TimeNs timeOfDayNs = 0;  // kTime: since midnight
};

}  // namespace host
