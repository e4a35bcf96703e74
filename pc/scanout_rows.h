// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The row loops of the 256-colour scanout. Where the compiler has SSE2 the rows go sixteen
// pixels a step, with plain loops for the rest of a row and for rows that wrap at 64 KiB; the
// browser build has only the plain loops. Tests ask for the plain loops alone to hold the two
// against each other.
#pragma once

#include <cstdint>

#include "pc/vga.h"

namespace pc {

enum class RowLoops { kFastest, kPlainOnly };

// One row in byte addressing: groups of four pixels, one byte of each plane in turn, from
// plane address base on.
void InterleaveRow(const Vga& vga, uint16_t base, int groups, uint8_t* out,
                   RowLoops loops = RowLoops::kFastest);
// One row in word (shift 1) or doubleword (shift 2) addressing: group g from plane address
// (base + g) << shift, wrapping at 64 KiB.
void GatherRow(const Vga& vga, uint16_t base, int groups, int shift, uint8_t* out,
               RowLoops loops = RowLoops::kFastest);

}  // namespace pc
