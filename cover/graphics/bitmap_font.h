// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 7x7 bitmap font: loaded from FONT7X7.DAT at start-up, drawn at any whole scale in one
// colour on a transparent background, plainly or with a one-pixel drop shadow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc {
class Pc;
}

namespace cover {

class ModeX;

class BitmapFont {
 public:
  BitmapFont(pc::Pc& pc, ModeX& modeX) : pc_(pc), modeX_(modeX) {}

  // The graphics module's start-up. A font file that cannot be opened ends the program with
  // its message on a cleared text screen.
  void LoadFont();

  void DrawPlainText(int16_t scale, int16_t x, int16_t y, std::string_view text, uint16_t pageBase,
                     uint8_t colour);
  void DrawPlainTextCentred(int16_t scale, int16_t y, std::string_view text, uint16_t pageBase,
                            uint8_t colour);
  void DrawText(int16_t scale, int16_t x, int16_t y, std::string_view text, uint16_t pageBase,
                uint8_t colour, uint8_t shadowColour);
  void DrawTextCentred(int16_t scale, int16_t y, std::string_view text, uint16_t pageBase,
                       uint8_t colour, uint8_t shadowColour);

  const std::vector<uint8_t>& FontTable() const { return fontTable_; }

 private:
  // One glyph of the table (code from 33 to 126) at a scale from 1 to 36, its top row at top,
  // clipped to the screen.
  void DrawGlyph(int code, int16_t scale, int16_t x, int16_t top, uint16_t pageBase,
                 uint8_t colour);

  pc::Pc& pc_;
  ModeX& modeX_;
  std::vector<uint8_t> fontTable_;  // 7 rows of 97 entries, codes 30 to 126
};

}  // namespace cover
