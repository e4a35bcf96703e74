// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/display_services.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc/pc.h"
#include "walker/services/default_palette.h"
#include "walker/services/fail_sites.h"
#include "walker/services/tile_block.h"

namespace walker {
namespace {

// Draws, captures and clears pixels of the 320 by 200 mode, one byte per pixel, through the BIOS
// and the display memory window. EnterGraphicsMode sets the clip rectangle and background that the
// other calls rely on. Pixel and block calls fail in a text mode, while ClearScreen works in both
// kinds of mode. Arguments are checked in full before the first byte is written, so a refused call
// leaves screen and buffer as they were.
constexpr uint8_t kGraphicsMode = 0x13;
constexpr size_t kHeaderBytes = 4;

bool ListsGraphicsMode(const pc::FunctionalityInfo& info) {
  // One bit per mode, lowest bit first: mode 13h is 19, so byte 2, bit 3.
  return (info.supportedModes[kGraphicsMode / 8] & (1u << (kGraphicsMode % 8))) != 0;
}

// Exclusive-or undoes itself: drawing the same block twice at one place gives d ^ s ^ s = d, the
// old pixels.
uint8_t Combine(BlockAction action, uint8_t d, uint8_t s) {
  switch (action) {
    case BlockAction::kOr:
      return static_cast<uint8_t>(d | s);
    case BlockAction::kAnd:
      return static_cast<uint8_t>(d & s);
    case BlockAction::kComplement:
      return static_cast<uint8_t>(~s);
    case BlockAction::kReplace:
      return s;
    case BlockAction::kExclusiveOr:
      return static_cast<uint8_t>(d ^ s);
  }
  // Reached only by a value outside the enumerators, which DrawBlock has already refused through
  // KnownAction.
  return d;
}

bool KnownAction(BlockAction action) {
  // The enumeration has int16_t beneath it, so a caller can cast any 16-bit value into it,
  // negative ones included.
  const auto code = static_cast<int16_t>(action);
  return code >= 0 && code <= 4;
}

}  // namespace

DisplayServices::DisplayServices(pc::Pc& pc, ProgramEndService& programEnd)
    : pc_(pc), programEnd_(programEnd) {}

bool DisplayServices::InTextMode() const {
  // The mode is asked of the BIOS on each call and not remembered here, so a mode change made
  // elsewhere is noticed.
  return pc::IsTextMode(pc_.bios().GetMode().mode);
}

// Callers write no return after this call and depend on it not coming back; the location tells
// which service failed.
void DisplayServices::Fail(uint32_t location) {
  programEnd_.ReportFatalError(errcode::kIllegalFunctionCall, location);
}

uint8_t DisplayServices::ScreenByte(int x, int y) const {
  // The last pixel, (319, 199), is at 199 * 320 + 319 = 63999, so offsets of on-screen pixels fit
  // in 16 bits.
  return pc_.vga().ReadWindow(static_cast<uint16_t>(y * kScreenWidth + x));
}

void DisplayServices::SetScreenByte(int x, int y, uint8_t value) {
  pc_.vga().WriteWindow(static_cast<uint16_t>(y * kScreenWidth + x), value);
}

void DisplayServices::EnterGraphicsMode() {
  pc::VideoBios& bios = pc_.bios();
  if (bios.GetMode().mode == kGraphicsMode) return;

  pc::FunctionalityInfo info;
  // Tested before the mode is set, so on failure the display stays in its old mode.
  if (!bios.QueryFunctionality(info) || !ListsGraphicsMode(info)) Fail(site::kEnterGraphicsMode);

  bios.SetMode(kGraphicsMode);

  std::array<uint8_t, 256 * 3> rgb{};
  const auto& palette = DefaultPalette();
  for (size_t i = 0; i < palette.size(); ++i) {
    rgb[3 * i] = palette[i].r;
    rgb[3 * i + 1] = palette[i].g;
    rgb[3 * i + 2] = palette[i].b;
  }
  // The colours are loaded after the mode set, since a VGA BIOS mode set loads a palette of its
  // own.
  bios.SetDacBlock(0, rgb);

  clipLeft_ = 0;
  clipTop_ = 0;
  clipRight_ = kScreenWidth - 1;
  clipBottom_ = kScreenHeight - 1;
  bios.SetCursor({0, 0});
  background_ = 0;
}

void DisplayServices::ClearScreen() {
  pc::VideoBios& bios = pc_.bios();
  const bool text = InTextMode();
  // The blanking scroll of the whole text window, then in graphics the clip rectangle.
  bios.ScrollUp(0, 0, 0, 0, pc::VideoBios::Rows() - 1, bios.Columns() - 1);
  // An inverted rectangle would give a negative width, which turns into a huge size in the cast
  // below.
  if (!text && clipLeft_ <= clipRight_) {
    // A row of the rectangle at a time, as a string store into the window.
    const std::vector<uint8_t> row(static_cast<size_t>(clipRight_ - clipLeft_ + 1), background_);
    for (int y = clipTop_; y <= clipBottom_; ++y) {
      pc_.vga().WriteWindowSpan(static_cast<uint16_t>(y * kScreenWidth + clipLeft_), row);
    }
  }
  bios.SetCursor({0, 0});
}

void DisplayServices::PlotPixel(int16_t x, int16_t y, int16_t colour) {
  if (InTextMode()) Fail(site::kPlotPixel);
  // A point outside is dropped without an error, unlike a block in DrawBlock, which must fit
  // entirely.
  if (x < clipLeft_ || x > clipRight_ || y < clipTop_ || y > clipBottom_) return;
  // A colour of 256 plots as 0 and -1 as 255.
  SetScreenByte(x, y, static_cast<uint8_t>(static_cast<uint16_t>(colour) & 0xFFu));
}

void DisplayServices::CaptureBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                   std::span<int16_t> buffer) {
  if (InTextMode()) Fail(site::kCaptureBlock);
  // The corners may come in any order and both belong to the rectangle, hence the + 1 in the sizes
  // below.
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Pixels off the screen have no bytes to read: such a rectangle is refused.
  if (left < 0 || top < 0 || right >= kScreenWidth || bottom >= kScreenHeight) {
    Fail(site::kCaptureBlock);
  }
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  const size_t needed = kHeaderBytes + static_cast<size_t>(w) * static_cast<size_t>(h);
  // The buffer counts 16-bit words. A 3 by 3 block needs 4 + 9 = 13 bytes, so 6 words are refused
  // and 7 are enough.
  if (buffer.size() * 2 < needed) Fail(site::kCaptureBlock);

  // The width is stored in bits, 8 per pixel: 20 pixels give 160, which DrawBlock divides by 8
  // again.
  buffer[0] = static_cast<int16_t>(w * 8);
  buffer[1] = static_cast<int16_t>(h);
  size_t i = kHeaderBytes;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) SetBlockByte(buffer, i++, ScreenByte(x, y));
  }
}

void DisplayServices::DrawBlock(int16_t x, int16_t y, std::span<const int16_t> buffer,
                                BlockAction action) {
  if (InTextMode()) Fail(site::kDrawBlock);
  // The length test must precede the reads of the two header words below.
  if (buffer.size() < 2 || !KnownAction(action)) Fail(site::kDrawBlock);
  // The header words are read as the unsigned sizes they are.
  const int w = static_cast<uint16_t>(buffer[0]) / 8;
  const int h = static_cast<uint16_t>(buffer[1]);
  // Passing this test also limits w to the screen's width, so a row fits the fixed array below and
  // the window offsets stay in range.
  if (x < clipLeft_ || y < clipTop_ || x + w - 1 > clipRight_ || y + h - 1 > clipBottom_) {
    Fail(site::kDrawBlock);
  }
  const size_t needed = kHeaderBytes + static_cast<size_t>(w) * static_cast<size_t>(h);
  if (buffer.size() * 2 < needed) Fail(site::kDrawBlock);

  // Each block row is combined into one row of bytes and stored as one copy into the window.
  const bool readsScreen = action != BlockAction::kReplace && action != BlockAction::kComplement;
  std::array<uint8_t, kScreenWidth> row;  // only its first w bytes are used
  const std::span<const int16_t> words = buffer;
  size_t i = kHeaderBytes;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const uint8_t s = BlockByte(words, i++);
      // Replace and complement ignore d, so the screen read is skipped for them and 0 stands in.
      const uint8_t d = readsScreen ? ScreenByte(x + c, y + r) : uint8_t{0};
      row[static_cast<size_t>(c)] = Combine(action, d, s);
    }
    // The row is stored only once all its pixels are combined, so each screen byte is read before
    // it is overwritten.
    pc_.vga().WriteWindowSpan(static_cast<uint16_t>((y + r) * kScreenWidth + x),
                              std::span<const uint8_t>(row.data(), static_cast<size_t>(w)));
  }
}

}  // namespace walker
