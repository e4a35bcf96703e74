// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

namespace test {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An unopened or empty file inserts no characters, which only sets text's failbit, so the result
  // is an empty string.
  text << in.rdbuf();
  return text.str();
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  const std::string text = ReadFile(path);
  // Each char converts modulo 256, so a negative char -1 becomes 0xFF.
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace test
