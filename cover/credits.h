// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The credits screen in 80x25 colour text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {
class TextConsole;
}

namespace cover {

struct CreditsRow {
  uint8_t colour;  // text colour; the background is black
  std::string_view text;
};

// 79 characters, white on green; the last column of the row stays black.
inline constexpr std::string_view kCreditsHeading =
    "                             About the cover art ...                           ";

// The rows below the heading, rows 2 to 17 of the screen.
extern const std::array<CreditsRow, 16> kCreditsRows;

// Clears the screen and writes the heading and the rows; the cursor ends at the start of
// row 18. No row reaches the last column, so nothing wraps and the screen never scrolls.
void WriteCredits(pc::TextConsole& console);

}  // namespace cover
