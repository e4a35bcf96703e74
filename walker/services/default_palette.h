// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The colours of the 256-colour mode that the walker's pictures are painted in: the VGA
// BIOS's default palette of that mode, kept here as the service layer's own copy.
#pragma once

#include <array>

#include "pc/vga.h"

namespace walker {

const std::array<pc::DacEntry, 256>& DefaultPalette();

}  // namespace walker
