// Reads an 8-bit indexed PNG back as its palette indices and its palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace walker::test {

struct IndexedPng {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width * height, row after row
  std::vector<std::array<uint8_t, 3>> palette;
};

// False with error set when the file is not an 8-bit palette PNG.
bool ReadIndexedPng(const std::string& path, IndexedPng& out, std::string& error);

}  // namespace walker::test
