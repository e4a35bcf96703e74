// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/hex_digits.h"

namespace host {

// Converts between hex text and 32-bit values four bits at a time, taking digits in from the left
// and writing them out from the right.
std::optional<uint32_t> HexValue(std::string_view digits) {
  // Eight digits fill the 32 bits exactly, so the shifts below lose none.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value << 4 | digit;
  }
  return value;
}

std::string UpperHex(uint32_t value, size_t count) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(count, '0');
  // Stops early once value is zero, leaving the zeros already in text as padding; UpperHex(0x1234,
  // 2) gives "34".
  for (size_t i = count; i > 0 && value != 0; --i, value >>= 4) text[i - 1] = kDigits[value & 0xF];
  return text;
}

}  // namespace host
