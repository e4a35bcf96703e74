// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The scanout: what the adapter's registers say the monitor shows.
//
// The registers' meaning is decoded when they are written (Vga::Display()); this stage only
// walks memory by the derived geometry:
// Geometry: a row of Display().clocks character clocks, 4 pixels each in the 256-colour mode,
//   one character cell (8 or 9 dots) in text mode. A graphics picture has lines / (scan lines
//   per row) rows, each shown once; a text picture has every scan line of its character rows.
// Addressing: one address unit per character clock; a row starts pitch units after the
//   previous one, the first at the start address. A unit is a byte address of the planes
//   shifted by the address shift (byte, word or doubleword). All of it wraps at 64 KiB, as
//   the adapter's address counter does.
// Colour: in graphics each byte is a DAC index (the planar 16-colour modes are not modelled:
//   no mode this BIOS sets uses them, and their pictures show as bytes too). In text mode a
//   cell's 4-bit colours go through the attribute palette to the DAC index.
// Text mode shows the hardware cursor and blinking characters by the display frame's phase:
//   the cursor covers its scan lines in the foreground colour of its cell, and a blinking
//   character in its off phase shows only its background.
#include "pc/scanout.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "pc/console_fonts.h"
#include "pc/scanout_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc {

namespace {

constexpr uint8_t kBlinkAttribute = 0x80;  // a text attribute's bit 7
constexpr int kGlyphLines = 16;            // the rows of an 8x16 glyph

}  // namespace

void InterleaveRow(const Vga& vga, uint16_t base, int groups, uint8_t* out, RowLoops loops) {
  const uint8_t* p0 = vga.PlaneData(0);
  const uint8_t* p1 = vga.PlaneData(1);
  const uint8_t* p2 = vga.PlaneData(2);
  const uint8_t* p3 = vga.PlaneData(3);
  int g = 0;
  (void)loops;                             // without SSE2 there are only the plain loops
  if (base + groups <= Vga::kPlaneSize) {  // no wrap inside the row: straight runs
    p0 += base;
    p1 += base;
    p2 += base;
    p3 += base;
#if defined(__SSE2__)
    for (; loops == RowLoops::kFastest && g + 16 <= groups; g += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + g));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + g));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + g));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p3 + g));
      const __m128i abLo = _mm_unpacklo_epi8(a, b);
      const __m128i abHi = _mm_unpackhi_epi8(a, b);
      const __m128i cdLo = _mm_unpacklo_epi8(c, d);
      const __m128i cdHi = _mm_unpackhi_epi8(c, d);
      __m128i* dst = reinterpret_cast<__m128i*>(out + 4 * g);
      _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(abLo, cdLo));
      _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(abLo, cdLo));
      _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(abHi, cdHi));
      _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(abHi, cdHi));
    }
#endif
    for (; g < groups; ++g) {
      out[4 * g + 0] = p0[g];
      out[4 * g + 1] = p1[g];
      out[4 * g + 2] = p2[g];
      out[4 * g + 3] = p3[g];
    }
    return;
  }
  for (; g < groups; ++g) {
    const uint16_t a = static_cast<uint16_t>(base + g);
    out[4 * g + 0] = p0[a];
    out[4 * g + 1] = p1[a];
    out[4 * g + 2] = p2[a];
    out[4 * g + 3] = p3[a];
  }
}

void GatherRow(const Vga& vga, uint16_t base, int groups, int shift, uint8_t* out, RowLoops loops) {
  const uint8_t* p0 = vga.PlaneData(0);
  const uint8_t* p1 = vga.PlaneData(1);
  const uint8_t* p2 = vga.PlaneData(2);
  const uint8_t* p3 = vga.PlaneData(3);
  int g = 0;
  (void)loops;  // without SSE2 there are only the plain loops
#if defined(__SSE2__)
  // Doubleword addressing without a wrap inside the row (mode 13h): the bytes of four groups
  // lie at every fourth address of each plane; sixteen pixels per step.
  const int first = static_cast<uint16_t>(base << shift);
  if (loops == RowLoops::kFastest && shift == 2 && first + 4 * groups <= Vga::kPlaneSize) {
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    for (; g + 4 <= groups && first + 4 * g + 16 <= Vga::kPlaneSize; g += 4) {
      const int a = first + 4 * g;
      const __m128i b0 =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + a)), lowByte);
      const __m128i b1 =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + a)), lowByte);
      const __m128i b2 =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + a)), lowByte);
      const __m128i b3 =
          _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p3 + a)), 24);
      const __m128i px = _mm_or_si128(_mm_or_si128(b0, _mm_slli_epi32(b1, 8)),
                                      _mm_or_si128(_mm_slli_epi32(b2, 16), b3));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * g), px);
    }
  }
#endif
  for (; g < groups; ++g) {
    const uint16_t a = static_cast<uint16_t>((base + g) << shift);
    out[4 * g + 0] = p0[a];
    out[4 * g + 1] = p1[a];
    out[4 * g + 2] = p2[a];
    out[4 * g + 3] = p3[a];
  }
}

namespace {

void ScanGraphics(const Vga& vga, Frame& out) {
  const DisplayState& d = vga.Display();
  const int groups = d.clocks;
  out.width = groups * 4;
  out.height = d.lines / d.scanLinesPerRow;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  uint16_t base = d.start;
  uint8_t* row = out.pixels.data();
  for (int y = 0; y < out.height; ++y, row += out.width) {
    if (d.addressShift == 0) {
      InterleaveRow(vga, base, groups, row);
    } else {
      GatherRow(vga, base, groups, d.addressShift, row);
    }
    base = static_cast<uint16_t>(base + d.pitch);
  }
}

// For each glyph row byte, eight bytes in pixel order: FFh where the dot is set.
struct DotMasks {
  uint64_t row[256];
};

DotMasks MakeDotMasks() {
  DotMasks masks{};
  for (int bits = 0; bits < 256; ++bits) {
    uint8_t bytes[8];
    for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
    std::memcpy(&masks.row[bits], bytes, sizeof bytes);
  }
  return masks;
}

// What one text cell shows: its character, colours by the attribute palette and the blink
// setting, and whether the cursor is on it.
struct CellLook {
  uint8_t ch = 0;
  uint8_t fg = 0;   // the foreground; the cursor's colour
  uint8_t bg = 0;   // the background
  uint8_t ink = 0;  // the dots' colour: the background in a blinking character's off phase
  bool ninthRepeats = false;  // a line-graphics character: the ninth dot repeats the eighth
  bool cursorHere = false;
};

CellLook LookOf(const DisplayState& d, TextCell cell, bool blinkersShow, bool cursorHere) {
  CellLook look;
  look.ch = cell.ch;
  const bool blinks = d.blink && (cell.attr & kBlinkAttribute) != 0;
  look.fg = d.colours[cell.attr & 0x0F];
  look.bg = d.colours[d.blink ? (cell.attr >> 4) & 0x07 : cell.attr >> 4];
  look.ink = blinks && !blinkersShow ? look.bg : look.fg;
  look.ninthRepeats = d.lineGraphics && cell.ch >= 0xC0 && cell.ch <= 0xDF;
  look.cursorHere = cursorHere;
  return look;
}

// The scan lines 0 to lineEnd - 1 of the cell whose top left pixel is at (left, top).
void DrawCell(const DisplayState& d, const DotMasks& dotMasks, const CellLook& look, int left,
              int top, int lineEnd, Frame& out) {
  const int dots = d.dots;
  const uint64_t ink8 = look.ink * 0x0101010101010101ull;
  const uint64_t bg8 = look.bg * 0x0101010101010101ull;
  for (int line = 0; line < lineEnd; ++line) {
    uint8_t* px = &out.pixels[static_cast<size_t>((top + line) * out.width + left)];
    if (look.cursorHere && line >= d.cursorFirstLine && line <= d.cursorLastLine) {
      std::memset(px, look.fg, static_cast<size_t>(dots));
      continue;
    }
    const uint8_t bits = line < kGlyphLines ? kFont8x16[look.ch][line] : 0;
    const uint64_t mask = dotMasks.row[bits];
    const uint64_t dots8 = (mask & ink8) | (~mask & bg8);
    std::memcpy(px, &dots8, sizeof dots8);
    if (dots == 9) px[8] = (look.ninthRepeats && (bits & 1)) ? look.ink : look.bg;
  }
}

void ScanText(const Vga& vga, Frame& out) {
  static const DotMasks kDotMasks = MakeDotMasks();
  const DisplayState& d = vga.Display();
  const int dots = d.dots;
  const int cols = d.clocks;
  const int charHeight = d.scanLinesPerRow;
  const int rows = d.rows;
  const bool cursorNow = d.cursorShown && vga.CursorPhaseOn();
  const bool blinkersShow = vga.BlinkPhaseOn();

  out.width = cols * dots;
  out.height = d.lines;
  out.textCols = cols;
  out.textRows = rows;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  out.chars.resize(static_cast<size_t>(cols) * static_cast<size_t>(rows));

  uint16_t base = d.start;
  for (int r = 0; r < rows; ++r) {
    const int lineEnd = std::min(charHeight, d.lines - r * charHeight);
    for (int c = 0; c < cols; ++c) {
      // The text buffer holds the 80x25 cells of page 0; an address outside it shows blank.
      const uint16_t address = static_cast<uint16_t>(base + c);
      const TextCell cell = address < Vga::kTextCells
                                ? vga.Text(address % Vga::kTextCols, address / Vga::kTextCols)
                                : TextCell{0, 0};
      out.chars[static_cast<size_t>(r * cols + c)] = cell.ch;
      const bool cursorHere = cursorNow && address == d.cursorLocation;
      DrawCell(d, kDotMasks, LookOf(d, cell, blinkersShow, cursorHere), c * dots, r * charHeight,
               lineEnd, out);
    }
    base = static_cast<uint16_t>(base + d.pitch);
  }
}

PixelAspect AspectOf(int width, int height) {
  if (width <= 0 || height <= 0) return PixelAspect{};
  const int num = 4 * height;
  const int den = 3 * width;
  const int d = std::gcd(num, den);
  return PixelAspect{num / d, den / d};
}

}  // namespace

void Scanout(const Vga& vga, Frame& out) {
  out.dac = vga.DacTable();
  out.textMode = vga.Display().text;
  if (out.textMode) {
    ScanText(vga, out);
  } else {
    out.textCols = 0;
    out.textRows = 0;
    out.chars.clear();
    ScanGraphics(vga, out);
  }
  out.aspect = AspectOf(out.width, out.height);
}

std::array<uint32_t, 256> ArgbColours(const Frame& frame) {
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const DacEntry& c = frame.dac[i];
    colours[i] = 0xFF000000u | uint32_t{Widen6(c.r)} << 16 | uint32_t{Widen6(c.g)} << 8 |
                 uint32_t{Widen6(c.b)};
  }
  return colours;
}

}  // namespace pc
