// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker's display services over the video BIOS and the A000h window of the 320 by 200,
// 256-colour mode: mode entry, clearing, pixels, and capturing and drawing blocks.
#pragma once

#include <cstdint>
#include <span>

#include "walker/services/program_end.h"

namespace pc {
class Pc;
}

namespace walker {

// How DrawBlock combines a block byte s with the screen byte d it covers.
enum class BlockAction : int16_t {
  kOr = 0,          // d | s
  kAnd = 1,         // d & s
  kComplement = 2,  // ~s
  kReplace = 3,     // s
  kExclusiveOr = 4  // d ^ s
};

class DisplayServices {
 public:
  static constexpr int kScreenWidth = 320;
  static constexpr int kScreenHeight = 200;

  DisplayServices(pc::Pc& pc, ProgramEndService& programEnd);

  // Mode 13h with DefaultPalette, every pixel 0, the clip rectangle the whole screen; nothing
  // at all when the display is in that mode already. Error 5 when the adapter lacks it.
  void EnterGraphicsMode();
  // Every pixel to the background colour, the text position to the top-left corner.
  void ClearScreen();
  // The low 8 bits of colour at (x, y) inside the clip rectangle; elsewhere nothing.
  void PlotPixel(int16_t x, int16_t y, int16_t colour);
  // The rectangle between two opposite corners into buffer: word 0 the width times 8, word 1
  // the height, then the pixels row by row. Error 5 when the buffer is too short or the
  // rectangle reaches off the screen; nothing is written then.
  void CaptureBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<int16_t> buffer);
  // The block in buffer with its top-left pixel at (x, y). Error 5, with nothing drawn, when
  // it does not lie wholly in the clip rectangle, when its header describes more bytes than
  // the buffer holds, or for an action other than the five BlockAction codes.
  void DrawBlock(int16_t x, int16_t y, std::span<const int16_t> buffer, BlockAction action);

 private:
  bool InTextMode() const;
  [[noreturn]] void Fail(uint32_t location);
  uint8_t ScreenByte(int x, int y) const;
  void SetScreenByte(int x, int y, uint8_t value);

  pc::Pc& pc_;
  ProgramEndService& programEnd_;
  // The clip rectangle, corners included.
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = kScreenWidth - 1, clipBottom_ = kScreenHeight - 1;
  uint8_t background_ = 0;
};

}  // namespace walker
