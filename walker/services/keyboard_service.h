// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The key poll: the keyboard BIOS without waiting, or one byte of standard input when that is
// not the console.
#pragma once

#include <string>

#include "walker/services/program_end.h"
#include "walker/services/startup_state.h"

namespace pc {
class Pc;
}

namespace walker {

// The text of a key: empty, one character code, or 0 followed by a scan code.
using KeyText = std::string;

class KeyboardService {
 public:
  KeyboardService(pc::Pc& pc, const StartupState& startup, ProgramEndService& programEnd);

  // The next key's text, or the empty text at once when no key is waiting (an idle point).
  // With standard input redirected, one byte of it; its end ends the program normally.
  KeyText PollKey();

 private:
  KeyText PollKeyboard();
  KeyText ReadStandardInput();

  pc::Pc& pc_;
  const StartupState& startup_;
  ProgramEndService& programEnd_;
};

// Whether an extended key with scan code s is reported (others are dropped).
bool IsReportedExtendedScan(uint8_t s);

}  // namespace walker
