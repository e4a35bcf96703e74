// The scanout: what the adapter's registers say the monitor shows.
//
// Geometry, from the CRT controller:
//   displayed scan lines = Vertical Display End (12h, bit 8 from Overflow 07h bit 1, bit 9 from
//   07h bit 6) + 1; scan lines per row = Maximum Scan Line (09h) bits 0-4 + 1, and twice that
//   when 09h bit 7 (double scan) is set. A graphics picture has lines / (scan lines per row)
//   rows. Horizontal Display End (01h) + 1 character clocks make a row: 4 pixels each in the
//   256-colour mode, 8 in the 16-colour mode, one character cell (8 or 9 dots, Sequencer
//   Clocking Mode bit 0) in text mode.
// Addressing: one address unit per character clock; a row starts Offset (13h) * 2 units after
//   the previous one, the first at the Start Address (0Ch high, 0Dh low). A unit is a byte
//   address of the planes in byte mode (CRTC Mode Control 17h bit 6), twice that in word mode
//   and four times that in doubleword mode (Underline Location 14h bit 6, which wins). All of
//   it wraps at 64 KiB, as the adapter's address counter does.
// Colour: in the 256-colour mode (Attribute Mode Control 10h bit 6) each byte is a DAC index;
//   otherwise a 4-bit colour goes through the attribute palette (00h-0Fh, with the Colour Plane
//   Enable 12h and Colour Select 14h) to the DAC index.
#include "platform/scanout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

#include "platform/console_fonts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc {

namespace {

struct Geometry {
  int lines = 0;       // displayed scan lines, after double scanning
  int scanPerRow = 1;  // Maximum Scan Line + 1
  int clocks = 0;      // character clocks per row
  int shift = 0;       // address unit to byte address: 0 byte, 1 word, 2 doubleword
  uint16_t start = 0;
  uint16_t pitch = 0;  // address units from one row to the next
};

Geometry ReadGeometry(const Vga& vga) {
  Geometry g;
  const uint8_t overflow = vga.Crtc(0x07);
  const int vde = vga.Crtc(0x12) | (((overflow >> 1) & 1) << 8) | (((overflow >> 6) & 1) << 9);
  const uint8_t msl = vga.Crtc(0x09);
  g.lines = (vde + 1) / ((msl & 0x80) ? 2 : 1);
  g.scanPerRow = (msl & 0x1F) + 1;
  g.clocks = vga.Crtc(0x01) + 1;
  if (vga.Crtc(0x14) & 0x40) {
    g.shift = 2;
  } else if (vga.Crtc(0x17) & 0x40) {
    g.shift = 0;
  } else {
    g.shift = 1;
  }
  g.start = static_cast<uint16_t>((vga.Crtc(0x0C) << 8) | vga.Crtc(0x0D));
  g.pitch = static_cast<uint16_t>(vga.Crtc(0x13) * 2);
  return g;
}

// The DAC index of each of the 16 attribute colours.
std::array<uint8_t, 16> AttributeColours(const Vga& vga) {
  const uint8_t mode = vga.Attr(0x10);
  const uint8_t colourSelect = vga.Attr(0x14);
  std::array<uint8_t, 16> out{};
  for (int i = 0; i < 16; ++i) {
    uint8_t v = static_cast<uint8_t>(vga.Attr(i) & 0x3F);
    if (mode & 0x80) v = static_cast<uint8_t>((v & 0x0F) | ((colourSelect & 0x03) << 4));
    out[i] = static_cast<uint8_t>(v | ((colourSelect & 0x0C) << 4));
  }
  return out;
}

// One row of the 256-colour mode in byte addressing: the four planes interleaved.
void InterleaveRow(const Vga& vga, uint16_t base, int groups, uint8_t* out) {
  const uint8_t* p0 = vga.PlaneData(0);
  const uint8_t* p1 = vga.PlaneData(1);
  const uint8_t* p2 = vga.PlaneData(2);
  const uint8_t* p3 = vga.PlaneData(3);
  int g = 0;
  if (base + groups <= Vga::kPlaneSize) {  // no wrap inside the row: straight runs
    p0 += base;
    p1 += base;
    p2 += base;
    p3 += base;
#if defined(__SSE2__)
    for (; g + 16 <= groups; g += 16) {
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

// One row of the 256-colour mode in word or doubleword addressing.
void GatherRow(const Vga& vga, uint16_t base, int groups, int shift, uint8_t* out) {
  const uint8_t* p0 = vga.PlaneData(0);
  const uint8_t* p1 = vga.PlaneData(1);
  const uint8_t* p2 = vga.PlaneData(2);
  const uint8_t* p3 = vga.PlaneData(3);
  int g = 0;
#if defined(__SSE2__)
  // Doubleword addressing without a wrap inside the row (mode 13h): the bytes of four groups
  // lie at every fourth address of each plane; sixteen pixels per step.
  const int first = static_cast<uint16_t>(base << shift);
  if (shift == 2 && first + 4 * groups <= Vga::kPlaneSize) {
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

void ScanGraphics256(const Vga& vga, const Geometry& geo, Frame& out) {
  const int groups = geo.clocks;
  out.width = groups * 4;
  out.height = geo.lines / geo.scanPerRow;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  uint16_t base = geo.start;
  uint8_t* row = out.pixels.data();
  for (int y = 0; y < out.height; ++y, row += out.width) {
    if (geo.shift == 0) {
      InterleaveRow(vga, base, groups, row);
    } else {
      GatherRow(vga, base, groups, geo.shift, row);
    }
    base = static_cast<uint16_t>(base + geo.pitch);
  }
}

// The 16-colour planar mode: eight pixels per address, one bit of each plane.
void ScanGraphics16(const Vga& vga, const Geometry& geo, Frame& out) {
  const std::array<uint8_t, 16> colours = AttributeColours(vga);
  const uint8_t planeEnable = static_cast<uint8_t>(vga.Attr(0x12) & 0x0F);
  out.width = geo.clocks * 8;
  out.height = geo.lines / geo.scanPerRow;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  uint16_t base = geo.start;
  uint8_t* row = out.pixels.data();
  for (int y = 0; y < out.height; ++y, row += out.width) {
    for (int c = 0; c < geo.clocks; ++c) {
      const uint16_t a = static_cast<uint16_t>((base + c) << geo.shift);
      const uint8_t b0 = vga.PlaneByte(0, a), b1 = vga.PlaneByte(1, a);
      const uint8_t b2 = vga.PlaneByte(2, a), b3 = vga.PlaneByte(3, a);
      for (int bit = 0; bit < 8; ++bit) {
        const int s = 7 - bit;
        const int v = ((b0 >> s) & 1) | (((b1 >> s) & 1) << 1) | (((b2 >> s) & 1) << 2) |
                      (((b3 >> s) & 1) << 3);
        row[c * 8 + bit] = colours[v & planeEnable];
      }
    }
    base = static_cast<uint16_t>(base + geo.pitch);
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

void ScanText(const Vga& vga, const Geometry& geo, Frame& out) {
  static const DotMasks kDotMasks = MakeDotMasks();
  const std::array<uint8_t, 16> colours = AttributeColours(vga);
  const uint8_t mode = vga.Attr(0x10);
  const bool blink = (mode & 0x08) != 0;
  const bool lineGraphics = (mode & 0x04) != 0;
  const int dots = (vga.Seq(0x01) & 0x01) ? 8 : 9;
  const int cols = geo.clocks;
  const int charHeight = geo.scanPerRow;
  const int rows = (geo.lines + charHeight - 1) / charHeight;
  constexpr int kCells = Vga::kTextCols * Vga::kTextRows;

  out.width = cols * dots;
  out.height = geo.lines;
  out.textCols = cols;
  out.textRows = rows;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  out.chars.resize(static_cast<size_t>(cols) * static_cast<size_t>(rows));

  uint16_t base = geo.start;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // The text buffer holds the 80x25 cells of page 0; an address outside it shows blank.
      const int index = static_cast<uint16_t>(base + c);
      const TextCell cell = index < kCells
                                ? vga.Text(index % Vga::kTextCols, index / Vga::kTextCols)
                                : TextCell{0, 0};
      out.chars[static_cast<size_t>(r * cols + c)] = cell.ch;
      const uint8_t fg = colours[cell.attr & 0x0F];
      const uint8_t bg = colours[blink ? (cell.attr >> 4) & 0x07 : cell.attr >> 4];
      const uint64_t fg8 = fg * 0x0101010101010101ull;
      const uint64_t bg8 = bg * 0x0101010101010101ull;
      const bool ninthRepeats = lineGraphics && cell.ch >= 0xC0 && cell.ch <= 0xDF;
      const int lineEnd = std::min(charHeight, geo.lines - r * charHeight);
      for (int line = 0; line < lineEnd; ++line) {
        const uint8_t bits = line < 16 ? kFont8x16[cell.ch][line] : 0;
        uint8_t* px =
            &out.pixels[static_cast<size_t>((r * charHeight + line) * out.width + c * dots)];
        const uint64_t mask = kDotMasks.row[bits];
        const uint64_t dots8 = (mask & fg8) | (~mask & bg8);
        std::memcpy(px, &dots8, sizeof dots8);
        if (dots == 9) px[8] = (ninthRepeats && (bits & 1)) ? fg : bg;
      }
    }
    base = static_cast<uint16_t>(base + geo.pitch);
  }
}

[[maybe_unused]] constexpr uint64_t ByteSwap64(uint64_t v) {
  v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
  v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
  return (v << 32) | (v >> 32);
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
  const Geometry geo = ReadGeometry(vga);
  const uint8_t attrMode = vga.Attr(0x10);
  out.dac = vga.DacTable();
  out.textMode = (attrMode & 0x01) == 0;
  if (out.textMode) {
    ScanText(vga, geo, out);
  } else {
    out.textCols = 0;
    out.textRows = 0;
    out.chars.clear();
    if (attrMode & 0x40) {
      ScanGraphics256(vga, geo, out);
    } else {
      ScanGraphics16(vga, geo, out);
    }
  }
  out.aspect = AspectOf(out.width, out.height);
}

void FrameToArgb(const Frame& frame, uint32_t* out) {
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) {
    const DacEntry& e = frame.dac[static_cast<size_t>(i)];
    table[i] = 0xFF000000u | (uint32_t{Widen6(e.r)} << 16) | (uint32_t{Widen6(e.g)} << 8) |
               uint32_t{Widen6(e.b)};
  }
  const size_t count = std::min(static_cast<size_t>(std::max(frame.width, 0)) *
                                    static_cast<size_t>(std::max(frame.height, 0)),
                                frame.pixels.size());
  const uint8_t* src = frame.pixels.data();
  size_t i = 0;
  // Eight indices per load; the shifts pick them out in memory order on either byte order.
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, src + i, sizeof eight);
    if constexpr (std::endian::native == std::endian::big) eight = ByteSwap64(eight);
    out[i + 0] = table[eight & 0xFF];
    out[i + 1] = table[(eight >> 8) & 0xFF];
    out[i + 2] = table[(eight >> 16) & 0xFF];
    out[i + 3] = table[(eight >> 24) & 0xFF];
    out[i + 4] = table[(eight >> 32) & 0xFF];
    out[i + 5] = table[(eight >> 40) & 0xFF];
    out[i + 6] = table[(eight >> 48) & 0xFF];
    out[i + 7] = table[eight >> 56];
  }
  for (; i < count; ++i) out[i] = table[src[i]];
}

}  // namespace pc
