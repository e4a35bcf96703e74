// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The small text functions the key loop applies to key texts.
#pragma once

#include <cstdint>
#include <string>

#include "walker/services/program_end.h"

namespace walker {

class TextHelpers {
 public:
  explicit TextHelpers(ProgramEndService& programEnd) : programEnd_(programEnd) {}

  // The last n characters of text (all of it when n is at least its length); error 5 for a
  // negative n.
  std::string Right(const std::string& text, int16_t n);
  // The one-character text of code 0..255; error 5 for any other code.
  std::string Chr(int16_t code);
  // Equal texts have the same length and the same bytes.
  static bool Same(const std::string& a, const std::string& b) { return a == b; }

 private:
  ProgramEndService& programEnd_;
};

}  // namespace walker
