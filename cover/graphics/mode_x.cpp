// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The unchained 320x240 driver. Every address is a 16-bit offset into the A000h window and
// wraps modulo 65,536, so no store can leave display memory whatever the coordinates; the
// plane a pixel lands in comes from its column alone.
#include "cover/graphics/mode_x.h"

#include <array>
#include <span>

#include "pc/pc.h"

namespace cover {
namespace {

constexpr uint16_t kSeqIndex = 0x3C4;
constexpr uint16_t kMiscOutput = 0x3C2;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kCrtcData = 0x3D5;

constexpr uint8_t kSeqReset = 0x00;
constexpr uint8_t kSeqMapMask = 0x02;
constexpr uint8_t kSeqMemoryMode = 0x04;
constexpr uint8_t kCrtcVerticalRetraceEnd = 0x11;

constexpr uint16_t kBytesPerRow = 80;

struct CrtcPair {
  uint8_t index;
  uint8_t value;
};

// 480 scan lines, each pixel row shown twice, byte addressing. The write to 11h sets the
// protection of registers 0 to 7 again, so 06h and 07h must come before it.
constexpr CrtcPair ModeXCrtcTable[] = {
    {0x06, 0x0D},  // Vertical Total
    {0x07, 0x3E},  // Overflow
    {0x09, 0x41},  // Maximum Scan Line: double scan
    {0x10, 0xEA},  // Vertical Retrace Start
    {0x11, 0xAC},  // Vertical Retrace End
    {0x12, 0xDF},  // Vertical Display End
    {0x14, 0x00},  // Underline Location: doubleword addressing off
    {0x15, 0xE7},  // Start Vertical Blanking
    {0x16, 0x06},  // End Vertical Blanking
    {0x17, 0xE3},  // CRTC Mode Control: byte addressing
};

// Indexed by Left mod 4: the planes from the first pixel to the end of its byte.
constexpr uint8_t LeftEdgeMasks[4] = {0x0F, 0x0E, 0x0C, 0x08};
// Indexed by Right mod 4 (Right is the first column after the rectangle): the planes from the
// start of the byte to the last pixel.
constexpr uint8_t RightEdgeMasks[4] = {0x0F, 0x01, 0x03, 0x07};

// A word to an index port: the index in the low byte, the value in the high byte.
constexpr uint16_t IndexedWord(uint8_t index, uint8_t value) {
  return static_cast<uint16_t>(value << 8 | index);
}

}  // namespace

void ModeX::EnterModeX() {
  pc::Vga& vga = pc_.vga();
  pc_.bios().SetMode(0x13);

  vga.Out16(kSeqIndex, IndexedWord(kSeqMemoryMode, 0x06));  // chain-4 and odd/even off
  vga.Out16(kSeqIndex, IndexedWord(kSeqReset, 0x01));       // synchronous reset
  vga.Out8(kMiscOutput, 0xE3);                              // 25 MHz clock, 480-line sync
  vga.Out16(kSeqIndex, IndexedWord(kSeqReset, 0x03));       // sequencer runs again

  // Lift the protection of CRTC registers 0 to 7 so that the table can reach 06h and 07h.
  vga.Out8(kCrtcIndex, kCrtcVerticalRetraceEnd);
  const uint8_t retraceEnd = vga.In8(kCrtcData);
  vga.Out8(kCrtcData, static_cast<uint8_t>(retraceEnd & 0x7F));

  for (const CrtcPair& pair : ModeXCrtcTable) {
    vga.Out16(kCrtcIndex, IndexedWord(pair.index, pair.value));
  }

  // All four planes at once: one store per four pixels clears the whole 256 KiB, as a string
  // store over the window's 64 KiB. (Stored a block at a time: a table of the whole window's
  // zeros would be 64 KiB of the program's file that every start reads in.)
  static constexpr size_t kBlock = 1024;
  static const std::array<uint8_t, kBlock> kZeros{};
  vga.Out16(kSeqIndex, IndexedWord(kSeqMapMask, 0x0F));
  for (size_t offset = 0; offset < 65536; offset += kBlock) {
    vga.WriteWindowSpan(static_cast<uint16_t>(offset), kZeros);
  }
}

void ModeX::LeaveModeX() {
  pc_.bios().SetMode(0x03);
}

void ModeX::PutPixelX(int16_t x, int16_t y, uint16_t pageBase, uint16_t colour) {
  pc::Vga& vga = pc_.vga();
  // A negative X is a large unsigned column: the shift is a logical one.
  const auto column = static_cast<uint16_t>(x);
  const auto row = static_cast<uint16_t>(y);
  const auto offset = static_cast<uint16_t>(kBytesPerRow * row + (column >> 2) + pageBase);
  vga.Out16(kSeqIndex, IndexedWord(kSeqMapMask, static_cast<uint8_t>(1u << (column & 3u))));
  vga.WriteWindow(offset, static_cast<uint8_t>(colour & 0xFF));
}

void ModeX::FillRectX(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t pageBase,
                      uint16_t colour) {
  if (right <= left || bottom <= top) return;
  pc::Vga& vga = pc_.vga();
  const auto value = static_cast<uint8_t>(colour & 0xFF);

  const auto leftColumn = static_cast<uint16_t>(left);
  const auto rightColumn = static_cast<uint16_t>(right);
  auto rowStart = static_cast<uint16_t>(kBytesPerRow * static_cast<uint16_t>(top) +
                                        (leftColumn >> 2) + pageBase);
  uint8_t leftMask = LeftEdgeMasks[leftColumn & 3u];
  const uint8_t rightMask = RightEdgeMasks[rightColumn & 3u];

  // Bytes from a row's first to its last. right > left, so this lies in 0 .. 16,383 whatever
  // the signs of the two.
  const int span = ((right - 1) - (left & ~3)) / 4;
  if (span == 0) leftMask &= rightMask;

  const int rows = bottom - top;
  for (int row = 0; row < rows; ++row) {
    vga.Out16(kSeqIndex, IndexedWord(kSeqMapMask, leftMask));
    vga.WriteWindow(rowStart, value);
    if (span >= 2) {
      vga.Out16(kSeqIndex, IndexedWord(kSeqMapMask, 0x0F));
      for (int i = 1; i < span; ++i) {
        vga.WriteWindow(static_cast<uint16_t>(rowStart + i), value);
      }
    }
    if (span >= 1) {
      vga.Out16(kSeqIndex, IndexedWord(kSeqMapMask, rightMask));
      vga.WriteWindow(static_cast<uint16_t>(rowStart + span), value);
    }
    rowStart = static_cast<uint16_t>(rowStart + kBytesPerRow);
  }
}

void ModeX::GetPalette(PaletteBuffer& palette) {
  pc_.bios().GetDacBlock(0, std::span<uint8_t>(palette));
}

void ModeX::SetPalette(const PaletteBuffer& palette) {
  // The BIOS reads from the driver's own copy, so the caller's buffer is never handed out.
  uploadCopy_ = palette;
  pc_.bios().SetDacBlock(0, std::span<const uint8_t>(uploadCopy_));
}

}  // namespace cover
