// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The unchained 320x240 256-colour mode: entering and leaving it, single pixels, filled
// rectangles and the palette. The driver keeps no drawing state; the adapter's registers are
// the only state.
#pragma once

#include <array>
#include <cstdint>

namespace pc {
class Pc;
}

namespace cover {

// 256 DAC entries as red, green, blue bytes; the adapter keeps the low six bits of each.
using PaletteBuffer = std::array<uint8_t, 768>;

class ModeX {
 public:
  explicit ModeX(pc::Pc& pc) : pc_(pc) {}

  void EnterModeX();
  void LeaveModeX();
  void PutPixelX(int16_t x, int16_t y, uint16_t pageBase, uint16_t colour);
  // Right and Bottom are exclusive.
  void FillRectX(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t pageBase,
                 uint16_t colour);
  void GetPalette(PaletteBuffer& palette);
  void SetPalette(const PaletteBuffer& palette);

 private:
  pc::Pc& pc_;
  PaletteBuffer uploadCopy_{};  // SetPalette's own storage
};

}  // namespace cover
