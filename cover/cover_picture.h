// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover picture file: 320 columns of 240 palette indices, read a column at a time and
// plotted into the displayed page.
#pragma once

#include <cstdint>

namespace pc {
class Pc;
}

namespace cover {

class ModeX;

// Returns 0 when the picture is on the screen, or the DOS error number of the open that
// failed (nothing read or drawn then). A short read or a failing read or close stops the
// program with a run-time error.
uint16_t LoadCoverPicture(pc::Pc& pc, ModeX& modeX);

}  // namespace cover
