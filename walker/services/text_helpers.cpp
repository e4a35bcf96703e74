// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/text_helpers.h"

#include "walker/services/fail_sites.h"

namespace walker {

// Cuts and makes short strings, ending the program through programEnd_ on a bad argument. Right
// reduces the key text 0, 72 to the single byte 72.
std::string TextHelpers::Right(const std::string& text, int16_t n) {
  if (n < 0) programEnd_.ReportFatalError(errcode::kIllegalFunctionCall, site::kRightText);
  const auto count = static_cast<size_t>(n);
  // Also keeps the subtraction below from wrapping.
  if (count >= text.size()) return text;
  return text.substr(text.size() - count);
}

std::string TextHelpers::Chr(int16_t code) {
  if (code < 0 || code > 255) {
    programEnd_.ReportFatalError(errcode::kIllegalFunctionCall, site::kCharText);
  }
  return std::string(1, static_cast<char>(static_cast<uint8_t>(code)));
}

}  // namespace walker
