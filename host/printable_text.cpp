// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/printable_text.h"

#include <cstddef>

#include "host/hex_digits.h"

namespace host {

std::string EscapeBytes(std::string_view text, bool (*keep)(unsigned char)) {
  std::string out;
  for (const char c : text) {
    // char may be signed: without the cast a byte such as 0xE9 would reach keep as a negative
    // number's conversion and UpperHex as a negative value.
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      out += c;
    } else if (byte == '\\') {
      out += "\\\\";
    } else {
      out += "\\x" + UpperHex(byte, 2);
    }
  }
  return out;
}

// The range includes the backslash, so one in the text stays single; a newline becomes \x0A.
std::string Printable(std::string_view text) {
  return EscapeBytes(text, [](unsigned char byte) { return byte >= 32 && byte < 127; });
}

std::string PrintableStart(std::string_view text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return Printable(text);
  std::string count = std::to_string(text.size());
  // Works from the right: 10485760 becomes 10485,760 and then 10,485,760.
  for (size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  return Printable(text.substr(0, kShown)) + "\u2026 (" + count + " bytes)";
}

}  // namespace host
