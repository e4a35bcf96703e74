// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the VGA's memory holds, read back the way a test checks a program's drawing against it.
#pragma once

#include <cstdint>
#include <string>

#include "pc/vga.h"

namespace test {

// The pixel (x, y) of an unchained 320-pixel page at offset 0: plane x mod 4, byte 80 y + x / 4.
inline uint8_t PlanePixel(const pc::Vga& vga, int x, int y) {
  return vga.PlaneByte(x & 3, static_cast<uint16_t>(80 * y + x / 4));
}

// Bytes of all four planes that are not 0.
inline int NonZeroPlaneBytes(const pc::Vga& vga) {
  int count = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t* data = vga.PlaneData(plane);
    for (int offset = 0; offset < pc::Vga::kPlaneSize; ++offset) {
      if (data[offset] != 0) ++count;
    }
  }
  return count;
}

// The characters of one row of the text buffer, trailing blanks removed.
inline std::string TextRow(const pc::Vga& vga, int row) {
  std::string text;
  for (int col = 0; col < pc::Vga::kTextCols; ++col)
    text += static_cast<char>(vga.Text(col, row).ch);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace test
