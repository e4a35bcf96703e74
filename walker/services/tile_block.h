// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A captured 15 by 15 picture: 117 signed 16-bit words. Word 0 is the width in bits (pixels
// times 8), word 1 the height, and the pixel bytes follow row by row, little-endian within
// each word. A 15 by 15 block takes the first 229 bytes; the last five are never touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace walker {

inline constexpr std::size_t kTileBlockWords = 117;
using TileBlock = std::array<int16_t, kTileBlockWords>;

// Byte i of a word buffer as the PC's memory holds it (low byte first); i must be in range.
inline uint8_t BlockByte(std::span<const int16_t> words, std::size_t i) {
  const auto word = static_cast<uint16_t>(words[i / 2]);
  return static_cast<uint8_t>((i % 2 == 0) ? (word & 0xFFu) : (word >> 8));
}

inline void SetBlockByte(std::span<int16_t> words, std::size_t i, uint8_t value) {
  auto word = static_cast<uint16_t>(words[i / 2]);
  if (i % 2 == 0) {
    word = static_cast<uint16_t>((word & 0xFF00u) | value);
  } else {
    word = static_cast<uint16_t>((word & 0x00FFu) | (static_cast<unsigned>(value) << 8));
  }
  words[i / 2] = static_cast<int16_t>(word);
}

}  // namespace walker
