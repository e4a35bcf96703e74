// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The video BIOS (interrupt 10h) over the VGA model: mode set and query, the functionality
// query, DAC blocks, scrolling, the cursor and teletype output.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/vga.h"

namespace pc {

// AH=0Fh: the current mode and its number of text columns.
struct VideoModeInfo {
  uint8_t mode = 0;
  uint8_t columns = 0;
};

// BIOS modes 0 to 3 and 7 are the text modes; the others are graphics modes.
constexpr bool IsTextMode(uint8_t mode) {
  return mode <= 0x03 || mode == 0x07;
}

// AH=1Bh: the part of the state table a program looks at.
struct FunctionalityInfo {
  // Bit n of byte k set: mode 8k + n is supported (the static functionality table's first
  // seven bytes). Mode 13h is byte 2, bit 3.
  std::array<uint8_t, 7> supportedModes{};
};

struct CursorPos {
  int row = 0;
  int col = 0;
};

// The VGA BIOS default palette of mode 13h: the 16 standard colours, a grey ramp, nine runs
// of 24 colours around the colour circle, and eight blacks.
const std::array<DacEntry, 256>& Mode13DefaultPalette();
// The text mode's DAC: the EGA-compatible 64-colour set in entries 0 to 63, black above.
const std::array<DacEntry, 256>& TextModeDefaultPalette();

class VideoBios {
 public:
  explicit VideoBios(Vga& vga);

  // AH=00h. Modes 03h (80x25 colour text) and 13h (320x200, 256 colours): registers, memory
  // cleared, the mode's default DAC and attribute palette, cursor home. Other mode numbers
  // are not supported by this adapter and leave everything as it is.
  void SetMode(uint8_t mode);
  VideoModeInfo GetMode() const;  // AH=0Fh

  // AH=1Bh. False when the BIOS does not answer the query (an adapter older than the VGA).
  bool QueryFunctionality(FunctionalityInfo& out) const;
  // Models an adapter without the query, for the walker's "mode not available" path.
  void SetAnswersFunctionalityQuery(bool answers) { answersQuery_ = answers; }

  // AX=1012h and AX=1017h: a block of DAC registers, three bytes (red, green, blue) each.
  // The DAC keeps the low six bits of every byte.
  void SetDacBlock(int first, std::span<const uint8_t> rgb);
  void GetDacBlock(int first, std::span<uint8_t> rgb) const;

  // AH=06h: scroll the window (top, left)-(bottom, right) up by lines, filling with attr;
  // lines 0 blanks the whole window. In the 256-colour mode the cells are 8x8 pixel blocks.
  void ScrollUp(int lines, uint8_t attr, int top, int left, int bottom, int right);

  // AH=02h: the cursor to pos, clipped to the screen; the CRT controller's cursor location
  // (0Eh/0Fh) follows, as it does on every move of the cursor.
  void SetCursor(CursorPos pos);
  CursorPos GetCursor() const { return cursor_; }  // AH=03h
  // AH=01h: the cursor's first scan line and bit 5, off (CH), and its last scan line (CL), into
  // the CRT controller's cursor start and end (0Ah/0Bh).
  void SetCursorShape(uint8_t start, uint8_t end);

  // AH=09h: character and attribute at the cursor, count times; the cursor does not move.
  void WriteCharAttr(uint8_t ch, uint8_t attr, int count);
  // AH=0Eh: teletype output. CR, LF, BS and BEL are controls; other codes are drawn at the
  // cursor, which moves on, wrapping at the row's end and scrolling at the screen's end. In
  // text mode the cell's attribute is kept; in the 256-colour mode the 8x8 glyph is drawn in
  // colour on background 0 in the 40x25 grid.
  void Teletype(uint8_t ch, uint8_t colour);

  int Columns() const;
  static int Rows() { return 25; }

 private:
  void MoveCursor(CursorPos pos);  // no clipping; writes the cursor location
  void TeletypeMove(uint8_t ch, uint8_t colour);
  void ScrollGraphics(int lines, uint8_t colour, int top, int left, int bottom, int right);
  void DrawGraphicsChar(uint8_t ch, uint8_t colour, int row, int col);

  Vga& vga_;
  uint8_t mode_ = 0x03;
  CursorPos cursor_{};
  bool answersQuery_ = true;
};

}  // namespace pc
