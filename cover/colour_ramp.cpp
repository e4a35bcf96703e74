// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/colour_ramp.h"

namespace cover {

void SetRamp(PaletteBuffer& palette, uint16_t f) {
  for (uint32_t i = 32; i <= 255; ++i) {
    const uint32_t v = i + f;
    palette[3 * i + 0] = static_cast<uint8_t>((v / 2) & 0xFF);
    palette[3 * i + 1] = static_cast<uint8_t>(v & 0xFF);
    palette[3 * i + 2] = static_cast<uint8_t>((v / 4) & 0xFF);
  }
}

}  // namespace cover
