// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/command_tail.h"

#include <cstdint>

namespace cover {

// Joins arguments into one bounded string and splits such a string into at most two words, so an
// argument containing a blank comes back as separate words.
std::string BuildCommandTail(const std::vector<std::string>& args) {
  std::string tail;
  for (const std::string& arg : args) {
    if (!tail.empty()) tail += ' ';
    tail += arg;
    if (tail.size() >= kCommandTailMax) break;
  }
  // The last argument may overshoot: 120 characters, a blank and 10 more make 131, cut to 126.
  if (tail.size() > kCommandTailMax) tail.resize(kCommandTailMax);
  return tail;
}

std::array<std::string, 2> CommandParameters(std::string_view tail) {
  std::array<std::string, 2> words;
  size_t found = 0;
  size_t i = 0;
  // Without the cast, codes from 128 up would count as separators where char is signed.
  auto separator = [](char c) { return static_cast<uint8_t>(c) <= 32; };
  while (found < words.size() && i < tail.size()) {
    while (i < tail.size() && separator(tail[i])) ++i;
    const size_t start = i;
    while (i < tail.size() && !separator(tail[i])) ++i;
    if (i > start) words[found++] = std::string(tail.substr(start, i - start));
  }
  return words;
}

}  // namespace cover
