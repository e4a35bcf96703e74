// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The colour ramp that animates the cover: palette entries 32 to 255, shifted by one entry per
// frame.
#pragma once

#include <cstdint>

#include "cover/graphics/mode_x.h"

namespace cover {

// Entries 32 to 255 of palette for frame offset f (0 to 255): with v = i + f, red (v / 2),
// green v and blue (v / 4), each kept in a byte. The adapter shows the low six bits, so the
// colours repeat in bands. Entries 0 to 31 are left as they are.
void SetRamp(PaletteBuffer& palette, uint16_t f);

}  // namespace cover
