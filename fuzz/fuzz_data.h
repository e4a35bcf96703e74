// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Fixed data files and checks shared by the cover's harnesses.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/vga.h"

namespace fuzz {

// A font file in which every glyph is the outline of its 7x7 cell: every drawn character sets
// the pixels at the edges of its cell, the farthest it can reach, for half the plotting that a
// full block costs.
inline const std::vector<uint8_t>& OutlineFontFile() {
  static const std::vector<uint8_t> font = [] {
    std::vector<uint8_t> bytes(658);  // row r of code c at r * 94 + (c - 33)
    for (size_t i = 0; i < bytes.size(); ++i) {
      const size_t row = i / 94;
      bytes[i] = row == 0 || row == 6 ? 0xFE : 0x82;
    }
    return bytes;
  }();
  return font;
}

// A full picture file, 320 columns of 240 indices from 32 to 255.
inline const std::vector<uint8_t>& PictureFile() {
  static const std::vector<uint8_t> picture = [] {
    std::vector<uint8_t> bytes(76800);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(32 + i % 224);
    return bytes;
  }();
  return picture;
}

// The cover draws only into its displayed page: every plane byte from pageBytes on is still
// the zero that entering the mode left there. Compared in one call a plane, not byte by byte in
// the fuzzer's view, which would cost each input more than the reader does.
inline void RequireNothingBeyondPage(const pc::Vga& vga, size_t pageBytes) {
  static const std::vector<uint8_t> zeros(65536, 0);
  for (int plane = 0; plane < 4; ++plane) {
    if (std::memcmp(vga.PlaneData(plane) + pageBytes, zeros.data(), 65536 - pageBytes) != 0) {
      std::abort();
    }
  }
}

}  // namespace fuzz
