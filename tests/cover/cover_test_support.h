// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Fresh headless machines and small fixtures for the cover's tests (the VGA's memory is read
// back with tests/support/vga_reads.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/machine.h"

namespace cover::test {

struct MachineSetup {
  std::string script;  // empty: no script
  pc::DosTime start{12, 0, 0, 0};
  bool withFont = true;     // a memory FONT7X7.DAT of TestFont()
  bool withPicture = true;  // a memory PLASPIC.DAT of TestPicture()
};

std::unique_ptr<host::Machine> MakeMachine(const MachineSetup& setup = {});

// 658 bytes in which every glyph differs from every other; bit 0 (never drawn) is always set.
std::vector<uint8_t> TestFont();
// A font in which every glyph is a full 7x7 block.
std::vector<uint8_t> BlockFont();
// 76,800 bytes, column-major, every value 32 to 255 in a pattern.
std::vector<uint8_t> TestPicture();

// The glyph row byte of code c (33..126) in a font file.
inline uint8_t FontByte(const std::vector<uint8_t>& font, int row, int code) {
  return font[static_cast<size_t>(row * 94 + (code - 33))];
}

// Runs the cover on the machine with the command tail; returns the exit code.
int RunCover(host::Machine& machine, std::string_view commandTail);

// The credits screen's 17 rows as the user reads them, written out here rather than taken from
// the program's table, so that a changed letter in a credited name fails a test.
inline constexpr std::array<std::string_view, 17> kCreditsScreen = {
    "                             About the cover art ...",
    "",
    "ZORB VELK Issue # 1: animated cover art by Tamsin Quarrell",
    "",
    "The 640x480 plasma picture was created with Swirlwright, read with Orin",
    "Danvell's Glintread library and converted by Tamsin to 320x240.",
    "",
    "Glintread and Swirlwright can both be downloaded at no charge from Marrowline,",
    "the online service: type GO PIXELGUILD for its graphics forum, or GO CODEHALL",
    "for its programmers' forum, then look in the forum libraries for either file.",
    "The Mode X drawing routines are based on the fine series of magazine articles",
    "by Hollis Vantreight in Bitplane Monthly, and Tamsin Quarrell adapted them",
    "for this program's own needs.",
    "",
    "Source code for this cover is included in this issue.",
    "",
    "Hit any key to read ZORB VELK Issue # 1 ...",
};

}  // namespace cover::test
