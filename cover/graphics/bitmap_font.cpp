// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 7x7 font. FONT7X7.DAT holds seven pixel rows of 94 bytes, one byte per character from 33
// to 126; the table keeps them in rows of 97 entries for the codes 30 to 126, so a character
// code indexes it directly.
#include "cover/graphics/bitmap_font.h"

#include <array>
#include <string>

#include "cover/data_file_notes.h"
#include "cover/graphics/mode_x.h"
#include "pc/dos.h"
#include "pc/heap.h"
#include "pc/pc.h"
#include "pc/startup.h"

namespace cover {

namespace {

constexpr int kGlyphRows = 7;
constexpr int kFirstGlyph = 33;
constexpr int kLastGlyph = 126;
constexpr int kGlyphsPerRow = kLastGlyph - kFirstGlyph + 1;  // the bytes of a row in the file
constexpr int kTableFirstCode = 30;
constexpr int kTableRowLength = 97;
constexpr size_t kTableSize = kGlyphRows * kTableRowLength;  // 679

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kMaxScale = 36;  // the row and column counters are bytes: 7 * 36 - 1 = 251

// Where a run-time error stop says it happened: one value per failing call.
constexpr uint32_t kAtTableAlloc = 0x0001'0021;
constexpr uint32_t kAtFontRead = 0x0001'0057;
constexpr uint32_t kAtFontClose = 0x0001'0089;

constexpr char kFontFile[] = "FONT7X7.DAT";
constexpr char kFontMissing[] = "Error: Font file FONT7X7.DAT not found.";

// 16-bit arithmetic as the original integers did it, wrapping instead of overflowing.
int16_t Wrap16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// The left column of a centred text: base - 4 * Scale * length, in 16 bits.
int16_t CentredLeft(int32_t base, int16_t scale, size_t length) {
  const uint32_t width = 4u * static_cast<uint32_t>(static_cast<uint16_t>(scale)) *
                         static_cast<uint32_t>(length & 0xFFFF);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(base) - width));
}

}  // namespace

void BitmapFont::LoadFont() {
  pc::Dos& dos = pc_.dos();
  uint16_t handle = 0;
  // Read-only access: the file is never written, and a write-protected copy must load.
  if (uint16_t error = dos.Open(kFontFile, pc::access::kRead, handle); error != pc::doserr::kNone) {
    modeX_.LeaveModeX();
    pc_.console().WriteLine(kFontMissing);
    pc_.LeaveStopMessage(kFontMissing);
    LeaveOpenFailureNote(pc_, kFontFile, error);
    // A caller must be able to tell this from a cover that was shown: the open's DOS error.
    dos.Exit(static_cast<uint8_t>(error));
  }

  if (!pc::Allocates([this] { fontTable_.assign(kTableSize, 0); })) {
    pc::RunTimeError(pc_, 203, kAtTableAlloc);
  }

  for (int row = 0; row < kGlyphRows; ++row) {
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
      std::array<uint8_t, 1> byte{};
      uint16_t count = 0;
      if (uint16_t error = dos.Read(handle, byte, count); error != pc::doserr::kNone) {
        pc::RunTimeError(pc_, error, kAtFontRead);
      }
      if (count != 1) {
        const auto held = static_cast<uint32_t>(row * kGlyphsPerRow + (code - kFirstGlyph));
        pc::RunTimeError(pc_, 100, kAtFontRead,
                         ShortFileNote(kFontFile, held, "the font", kGlyphRows * kGlyphsPerRow));
      }
      fontTable_[static_cast<size_t>(row * kTableRowLength + (code - kTableFirstCode))] = byte[0];
    }
  }

  if (uint16_t error = dos.Close(handle); error != pc::doserr::kNone) {
    pc::RunTimeError(pc_, error, kAtFontClose);
  }
}

void BitmapFont::DrawGlyph(int code, int16_t scale, int16_t x, int16_t top, uint16_t pageBase,
                           uint8_t colour) {
  const int size = 7 * scale;  // pixels per glyph side
  for (int j = 0; j < size; ++j) {
    const int16_t py = Wrap16(top + j);
    if (py < 0 || py >= kScreenHeight) continue;
    const uint8_t bits =
        fontTable_[static_cast<size_t>((j / scale) * kTableRowLength + (code - kTableFirstCode))];
    for (int k = 0; k < size; ++k) {
      if (((bits >> (7 - k / scale)) & 1) == 0) continue;
      const int16_t px = Wrap16(x + k);
      // A text that reaches past the screen is clipped here, so that no pixel outside it
      // lands elsewhere in display memory.
      if (px < 0 || px >= kScreenWidth) continue;
      modeX_.PutPixelX(px, py, pageBase, colour);
    }
  }
}

void BitmapFont::DrawPlainText(int16_t scale, int16_t x, int16_t y, std::string_view text,
                               uint16_t pageBase, uint8_t colour) {
  const int16_t top = Wrap16(y - (7 * scale - 1));
  const bool drawable = scale >= 1 && scale <= kMaxScale && fontTable_.size() == kTableSize;

  for (char ch : text) {
    int code = static_cast<uint8_t>(ch);
    if (code >= 96 && code <= 123) code -= 32;  // lower case uses the capitals' glyphs

    // A code outside the table (or one of 30 and 31, never filled) has no glyph: nothing is
    // drawn, and it still takes its cell.
    if (drawable && code >= kFirstGlyph && code <= kLastGlyph) {
      DrawGlyph(code, scale, x, top, pageBase, colour);
    }
    x = Wrap16(x + 8 * scale);
  }
}

void BitmapFont::DrawPlainTextCentred(int16_t scale, int16_t y, std::string_view text,
                                      uint16_t pageBase, uint8_t colour) {
  // The advance width 8 * Scale * length centred on column 159.
  DrawPlainText(scale, CentredLeft(159, scale, text.size()), y, text, pageBase, colour);
}

void BitmapFont::DrawText(int16_t scale, int16_t x, int16_t y, std::string_view text,
                          uint16_t pageBase, uint8_t colour, uint8_t shadowColour) {
  DrawPlainText(scale, Wrap16(x - 1), Wrap16(y + 1), text, pageBase, shadowColour);
  DrawPlainText(scale, x, y, text, pageBase, colour);
}

void BitmapFont::DrawTextCentred(int16_t scale, int16_t y, std::string_view text, uint16_t pageBase,
                                 uint8_t colour, uint8_t shadowColour) {
  DrawPlainText(scale, CentredLeft(158, scale, text.size()), Wrap16(y + 1), text, pageBase,
                shadowColour);
  DrawPlainTextCentred(scale, y, text, pageBase, colour);
}

}  // namespace cover
