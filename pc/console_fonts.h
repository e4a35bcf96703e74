// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The console fonts embedded at build time, in code page 437 order: 8x16 cells for text mode and
// 8x8 cells for text in the 256-colour mode. Bit 7 of each row byte is the leftmost pixel.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t kFont8x16[256][16];
extern const uint8_t kFont8x8[256][8];

}  // namespace pc
