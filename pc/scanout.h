// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The displayed picture, derived from the VGA's register state alone.
//
// The geometry comes from the registers a program or the BIOS wrote, never from a remembered
// mode number, through the state the adapter derives when they are written (Vga::Display()):
// text or graphics, the row width in character clocks, the scan lines shown and per row, the
// row pitch, the addressing (doubleword for the 256-colour mode, byte for the unchained mode)
// and the start address. In text mode each 9x16 cell is drawn from the text buffer with the
// embedded 8x16 console font, with the hardware cursor and blinking characters as the display
// frame's phase shows them. Every pixel of the result is a DAC index; the frame carries a copy
// of the DAC, so every consumer widens colours the same way.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/vga.h"

namespace pc {

// Width:height of one displayed pixel on a 4:3 monitor.
struct PixelAspect {
  int num = 1, den = 1;
  friend bool operator==(const PixelAspect&, const PixelAspect&) = default;
};

struct Frame {
  int width = 0;
  int height = 0;
  PixelAspect aspect{};
  bool textMode = false;
  std::vector<uint8_t> pixels;  // width * height DAC indices, row after row
  std::array<DacEntry, 256> dac{};
  // Text mode only: the characters of the buffer, for text shots.
  int textCols = 0, textRows = 0;
  std::vector<uint8_t> chars;
};

// The six-bit DAC value widened to eight bits; the one conversion every consumer uses.
constexpr uint8_t Widen6(uint8_t c) {
  c &= 63;
  return static_cast<uint8_t>((c << 2) | (c >> 4));
}

// Fills out with what the adapter displays now; out's storage is reused between calls.
void Scanout(const Vga& vga, Frame& out);

// The frame's 256 DAC colours as 0xAARRGGBB words (alpha 0xFF), each channel widened from six
// bits. It is the one palette of every picture made from a frame: a presenter looks its pixels
// up in it, converting the words first where its surface wants another format, and a PNG shot
// takes its palette, or a text screen's colours, from it.
std::array<uint32_t, 256> ArgbColours(const Frame& frame);

}  // namespace pc
