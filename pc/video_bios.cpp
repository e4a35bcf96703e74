// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The video BIOS over the VGA model.
//
// A mode set loads the register file of the mode in one go, as the BIOS does from its parameter
// tables, then clears the memory the mode shows and loads the mode's default DAC. Everything
// the BIOS draws in the 256-colour mode goes through the adapter's A000h window, so it lands
// where the chain-4 addressing puts it, as on the real adapter. The cursor lives in the CRT
// controller as on a VGA BIOS: every move writes the cursor location, the shape call writes
// the cursor start and end.
#include "pc/video_bios.h"

#include <algorithm>

#include "pc/console_fonts.h"

namespace pc {

namespace {

constexpr uint8_t kModeText = 0x03;
constexpr uint8_t kMode256 = 0x13;
constexpr int kGraphicsWidth = 320;
constexpr int kCellSize = 8;  // the 256-colour mode's character cell, in pixels
constexpr uint8_t kBlankAttr = 0x07;
constexpr uint8_t kCursorStartBits = 0x3F;  // the start line and the off bit
constexpr uint8_t kCursorEndBits = 0x1F;

// 80x25 colour text, 720x400: 9-dot characters of 16 scan lines, word addressing.
// The cursor covers scan lines 13 and 14 of the 16, the underline (0Ah = 0Dh, 0Bh = 0Eh); the
// attribute controller's blink bit is set (10h = 0Ch).
constexpr VgaRegisterSet kMode03Registers{
    0x67,
    {{0x03, 0x00, 0x03, 0x00, 0x02}},
    {{0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF}},
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF}},
    {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
      0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00}},
};

// 320x200 in 256 colours: chain-4, doubleword addressing, every row scanned twice.
constexpr VgaRegisterSet kMode13Registers{
    0x63,
    {{0x03, 0x01, 0x0F, 0x00, 0x0E}},
    {{0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF}},
    {{0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF}},
    {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
      0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00}},
};

std::array<DacEntry, 256> BuildMode13Palette() {
  std::array<DacEntry, 256> pal{};
  constexpr uint8_t kStandard[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) pal[i] = DacEntry{kStandard[i][0], kStandard[i][1], kStandard[i][2]};

  constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) pal[16 + i] = DacEntry{kGreys[i], kGreys[i], kGreys[i]};

  // Nine runs around the colour circle: three intensities, each at three saturations.
  constexpr uint8_t kLevels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int run = 0; run < 9; ++run) {
    const uint8_t* l = kLevels[run];
    for (int k = 0; k < 24; ++k) {
      DacEntry e;
      if (k <= 4) {
        e = {l[k], l[0], l[4]};  // blue to magenta: red rises
      } else if (k <= 8) {
        e = {l[4], l[0], l[8 - k]};  // magenta to red: blue falls
      } else if (k <= 12) {
        e = {l[4], l[k - 8], l[0]};  // red to yellow: green rises
      } else if (k <= 16) {
        e = {l[16 - k], l[4], l[0]};  // yellow to green: red falls
      } else if (k <= 20) {
        e = {l[0], l[4], l[k - 16]};  // green to cyan: blue rises
      } else {
        e = {l[0], l[24 - k], l[4]};  // cyan towards blue: green falls
      }
      pal[32 + run * 24 + k] = e;
    }
  }
  // 248 to 255 stay black.
  return pal;
}

std::array<DacEntry, 256> BuildTextPalette() {
  std::array<DacEntry, 256> pal{};
  for (int n = 0; n < 64; ++n) {
    auto bit = [n](int b) { return (n >> b) & 1; };
    pal[n] = DacEntry{static_cast<uint8_t>(42 * bit(2) + 21 * bit(5)),
                      static_cast<uint8_t>(42 * bit(1) + 21 * bit(4)),
                      static_cast<uint8_t>(42 * bit(0) + 21 * bit(3))};
  }
  return pal;
}

}  // namespace

const std::array<DacEntry, 256>& Mode13DefaultPalette() {
  static const std::array<DacEntry, 256> palette = BuildMode13Palette();
  return palette;
}

const std::array<DacEntry, 256>& TextModeDefaultPalette() {
  static const std::array<DacEntry, 256> palette = BuildTextPalette();
  return palette;
}

// The power-on self test leaves the adapter in the colour text mode.
VideoBios::VideoBios(Vga& vga) : vga_(vga) {
  SetMode(kModeText);
}

void VideoBios::SetMode(uint8_t mode) {
  const std::array<DacEntry, 256>* palette = nullptr;
  if (mode == kModeText) {
    vga_.LoadRegisters(kMode03Registers);
    for (int row = 0; row < Vga::kTextRows; ++row)
      for (int col = 0; col < Vga::kTextCols; ++col)
        vga_.SetText(col, row, TextCell{' ', kBlankAttr});
    palette = &TextModeDefaultPalette();
  } else if (mode == kMode256) {
    vga_.LoadRegisters(kMode13Registers);
    vga_.ClearPlanes();
    palette = &Mode13DefaultPalette();
  } else {
    return;
  }
  for (int i = 0; i < 256; ++i) vga_.SetDac(i, (*palette)[i]);
  mode_ = mode;
  MoveCursor(CursorPos{});
}

VideoModeInfo VideoBios::GetMode() const {
  return VideoModeInfo{mode_, static_cast<uint8_t>(Columns())};
}

bool VideoBios::QueryFunctionality(FunctionalityInfo& out) const {
  if (!answersQuery_) return false;
  out = FunctionalityInfo{};
  out.supportedModes[0] = 0xFF;  // modes 00h-07h
  out.supportedModes[1] = 0xE0;  // modes 0Dh-0Fh
  out.supportedModes[2] = 0x0F;  // modes 10h-13h
  return true;
}

void VideoBios::SetDacBlock(int first, std::span<const uint8_t> rgb) {
  const size_t count = rgb.size() / 3;
  for (size_t i = 0; i < count; ++i) {
    vga_.SetDac((first + static_cast<int>(i)) & 255,
                DacEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
  }
}

void VideoBios::GetDacBlock(int first, std::span<uint8_t> rgb) const {
  const size_t count = rgb.size() / 3;
  for (size_t i = 0; i < count; ++i) {
    const DacEntry e = vga_.Dac((first + static_cast<int>(i)) & 255);
    rgb[3 * i] = e.r;
    rgb[3 * i + 1] = e.g;
    rgb[3 * i + 2] = e.b;
  }
}

int VideoBios::Columns() const {
  return mode_ == kMode256 ? 40 : Vga::kTextCols;
}

void VideoBios::ScrollUp(int lines, uint8_t attr, int top, int left, int bottom, int right) {
  // The window is clipped to the screen, as the BIOS clips it.
  right = std::min(right, Columns() - 1);
  bottom = std::min(bottom, Rows() - 1);
  top = std::max(top, 0);
  left = std::max(left, 0);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;  // 0 (or more than fit) blanks the window

  if (mode_ == kMode256) {
    ScrollGraphics(lines, attr, top, left, bottom, right);
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    const int from = row + lines;
    for (int col = left; col <= right; ++col) {
      vga_.SetText(col, row, from <= bottom ? vga_.Text(col, from) : TextCell{' ', attr});
    }
  }
}

void VideoBios::ScrollGraphics(int lines, uint8_t colour, int top, int left, int bottom,
                               int right) {
  const int x0 = left * kCellSize;
  const int width = (right - left + 1) * kCellSize;
  const int firstLine = top * kCellSize;
  const int lastLine = (bottom + 1) * kCellSize;  // exclusive
  const int shift = lines * kCellSize;
  for (int y = firstLine; y < lastLine; ++y) {
    const int from = y + shift;
    for (int x = x0; x < x0 + width; ++x) {
      const uint8_t value = from < lastLine
                                ? vga_.ReadWindow(static_cast<uint16_t>(from * kGraphicsWidth + x))
                                : colour;
      vga_.WriteWindow(static_cast<uint16_t>(y * kGraphicsWidth + x), value);
    }
  }
}

void VideoBios::SetCursor(CursorPos pos) {
  MoveCursor(CursorPos{std::clamp(pos.row, 0, Rows() - 1), std::clamp(pos.col, 0, Columns() - 1)});
}

void VideoBios::MoveCursor(CursorPos pos) {
  cursor_ = pos;
  const int location = pos.row * Columns() + pos.col;
  vga_.SetCrtc(CrtcRegisters::kCursorLocationHigh, static_cast<uint8_t>(location >> 8));
  vga_.SetCrtc(CrtcRegisters::kCursorLocationLow, static_cast<uint8_t>(location & 0xFF));
}

void VideoBios::SetCursorShape(uint8_t start, uint8_t end) {
  vga_.SetCrtc(CrtcRegisters::kCursorStart, static_cast<uint8_t>(start & kCursorStartBits));
  vga_.SetCrtc(CrtcRegisters::kCursorEnd, static_cast<uint8_t>(end & kCursorEndBits));
}

void VideoBios::WriteCharAttr(uint8_t ch, uint8_t attr, int count) {
  // The characters run on along the row and into the next rows; what would fall off the end
  // of the screen is dropped.
  const int cols = Columns();
  int cell = cursor_.row * cols + cursor_.col;
  const int cells = cols * Rows();
  for (int i = 0; i < count && cell < cells; ++i, ++cell) {
    const int row = cell / cols;
    const int col = cell % cols;
    if (mode_ == kMode256) {
      DrawGraphicsChar(ch, attr, row, col);
    } else {
      vga_.SetText(col, row, TextCell{ch, attr});
    }
  }
}

void VideoBios::DrawGraphicsChar(uint8_t ch, uint8_t colour, int row, int col) {
  const uint8_t* glyph = kFont8x8[ch];
  for (int y = 0; y < kCellSize; ++y) {
    const int base = (row * kCellSize + y) * kGraphicsWidth + col * kCellSize;
    for (int x = 0; x < kCellSize; ++x) {
      const bool on = (glyph[y] & (0x80 >> x)) != 0;
      vga_.WriteWindow(static_cast<uint16_t>(base + x), on ? colour : uint8_t{0});
    }
  }
}

void VideoBios::Teletype(uint8_t ch, uint8_t colour) {
  TeletypeMove(ch, colour);
  MoveCursor(cursor_);
}

void VideoBios::TeletypeMove(uint8_t ch, uint8_t colour) {
  auto lineFeed = [this] {
    if (cursor_.row < Rows() - 1) {
      ++cursor_.row;
    } else if (mode_ == kMode256) {
      ScrollUp(1, 0, 0, 0, Rows() - 1, Columns() - 1);
    } else {
      ScrollUp(1, kBlankAttr, 0, 0, Rows() - 1, Columns() - 1);
    }
  };
  switch (ch) {
    case 0x07:  // bell: no sound here
      return;
    case 0x08:
      if (cursor_.col > 0) --cursor_.col;
      return;
    case 0x0A:
      lineFeed();
      return;
    case 0x0D:
      cursor_.col = 0;
      return;
    default:
      break;
  }
  if (mode_ == kMode256) {
    DrawGraphicsChar(ch, colour, cursor_.row, cursor_.col);
  } else {
    vga_.SetTextChar(cursor_.col, cursor_.row, ch);
  }
  if (++cursor_.col >= Columns()) {
    cursor_.col = 0;
    lineFeed();
  }
}

}  // namespace pc
