// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Embeds console fonts as C++ arrays in code page 437 order: pc::kFont8x16[256][16] and
// pc::kFont8x8[256][8].
//
// Usage: embed_console_fonts OUT.cpp --8x16 SOURCE... --8x8 SOURCE...
//
// A source is a PSF font file (version 1 or 2, gzip-compressed or not), named in one of two ways:
//   PATH              its glyphs are placed by the font's Unicode table: for every code of code
//                     page 437 we take its Unicode character, find the glyph that shows it (or a
//                     close stand-in), and write that glyph at the code's place;
//   PATH@FIRST-LAST   the glyphs at positions FIRST to LAST (decimal) go to the same codes, for a
//                     font laid out in code page 437 order over that range.
// Each code takes its glyph from the first source of its set that has one. Block elements no
// source has are drawn from their geometry; a character still without a glyph gets the
// replacement glyph of the first source that has one. Code 0 is blank.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Code page 437: the Unicode character of every code. Codes 1 to 31 and 127 are the graphic
// symbols the adapter's character generator shows for them.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Stand-ins for characters a console font often draws under another code point.
const std::map<char32_t, std::vector<char32_t>>& Alternatives() {
  static const std::map<char32_t, std::vector<char32_t>> table = {
      {0x00DF, {0x03B2}},          // sharp s / beta
      {0x03B2, {0x00DF}},          //
      {0x03A3, {0x2211}},          // capital sigma / n-ary summation
      {0x03A9, {0x2126}},          // capital omega / ohm sign
      {0x00B5, {0x03BC}},          // micro sign / mu
      {0x03B5, {0x2208}},          // epsilon / element of
      {0x03C6, {0x2205, 0x00F8}},  // phi / empty set / o with stroke
      {0x03A6, {0x00D8}},          //
      {0x2219, {0x00B7, 0x2022}},  // bullet operator / middle dot / bullet
      {0x00A0, {0x0020}},          // no-break space
      {0x25A0, {0x25AE}},          // black square / black vertical rectangle
      {0x2302, {0x0394}},          // house / capital delta
      {0x25AC, {0x2586}},          // black rectangle / lower three quarters block
  };
  return table;
}

struct PsfFont {
  int height = 0;
  int glyphCount = 0;
  std::vector<uint8_t> glyphs;  // glyphCount * height bytes
  bool hasUnicodeTable = false;
  std::map<char32_t, int> glyphOfChar;  // from the Unicode table
};

std::vector<uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error(path + ": cannot open");
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16384> chunk{};
  for (;;) {
    const int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) {
      gzclose(file);
      throw std::runtime_error(path + ": not a readable gzip file");
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    if (bytes.size() > (16u << 20)) {
      gzclose(file);
      throw std::runtime_error(path + ": too large for a console font");
    }
  }
  gzclose(file);
  return bytes;
}

// Little-endian 32-bit word at bytes[pos]; the caller has checked the length.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t pos) {
  return static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
         (static_cast<uint32_t>(bytes[pos + 2]) << 16) |
         (static_cast<uint32_t>(bytes[pos + 3]) << 24);
}

// The glyph data of a font: glyphCount glyphs of height rows, one byte per row.
void TakeGlyphs(const std::vector<uint8_t>& bytes, size_t offset, PsfFont& font,
                const std::string& path) {
  if (font.height == 0 || font.height > 32) throw std::runtime_error(path + ": bad glyph height");
  if (font.glyphCount <= 0 || font.glyphCount > 65536)
    throw std::runtime_error(path + ": bad glyph count");
  const size_t glyphBytes = static_cast<size_t>(font.glyphCount) * static_cast<size_t>(font.height);
  if (offset > bytes.size() || bytes.size() - offset < glyphBytes)
    throw std::runtime_error(path + ": truncated glyph data");
  font.glyphs.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + glyphBytes));
}

// PSF1: magic 36h 04h, a mode byte (bit 0: 512 glyphs; bit 1 or 2: a Unicode table), the glyph
// height; the glyphs of one byte per row; then, per glyph, little-endian 16-bit code points
// ending with FFFFh, where FFFEh starts combining sequences that we do not use.
PsfFont ParsePsf1(const std::vector<uint8_t>& bytes, const std::string& path) {
  PsfFont font;
  const uint8_t mode = bytes[2];
  font.height = bytes[3];
  font.glyphCount = (mode & 1) ? 512 : 256;
  TakeGlyphs(bytes, 4, font, path);
  if ((mode & 6) == 0) return font;

  size_t pos = 4 + font.glyphs.size();
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > bytes.size()) throw std::runtime_error(path + ": truncated Unicode table");
      const char32_t value = static_cast<char32_t>(bytes[pos] | (bytes[pos + 1] << 8));
      pos += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) {
        inSequence = true;
        continue;
      }
      if (!inSequence) font.glyphOfChar.emplace(value, glyph);  // the first glyph wins
    }
  }
  font.hasUnicodeTable = true;
  return font;
}

// One UTF-8 character from bytes[pos] on; pos moves past it. Nothing for a malformed one.
std::optional<char32_t> ReadUtf8(const std::vector<uint8_t>& bytes, size_t& pos) {
  const uint8_t lead = bytes[pos++];
  int more = 0;
  char32_t value = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (; more > 0; --more) {
    if (pos >= bytes.size() || (bytes[pos] & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (bytes[pos++] & 0x3F);
  }
  return value;
}

// PSF2: magic 72h B5h 4Ah 86h, then little-endian words: version, header size, flags (bit 0: a
// Unicode table), glyph count, bytes per glyph, height, width. Glyph rows are whole bytes; we
// take fonts 8 pixels wide. The Unicode table holds, per glyph, UTF-8 characters ending with
// FFh, where FEh starts combining sequences that we do not use.
PsfFont ParsePsf2(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (bytes.size() < 32) throw std::runtime_error(path + ": truncated PSF2 header");
  const uint32_t headerSize = Le32(bytes, 8);
  const uint32_t flags = Le32(bytes, 12);
  const uint32_t count = Le32(bytes, 16);
  const uint32_t glyphSize = Le32(bytes, 20);
  const uint32_t height = Le32(bytes, 24);
  const uint32_t width = Le32(bytes, 28);
  if (width != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
  if (height == 0 || height > 32 || glyphSize != height || count == 0 || count > 65536)
    throw std::runtime_error(path + ": bad PSF2 glyph layout");
  PsfFont font;
  font.height = static_cast<int>(height);
  font.glyphCount = static_cast<int>(count);
  TakeGlyphs(bytes, headerSize, font, path);
  if ((flags & 1) == 0) return font;

  size_t pos = headerSize + font.glyphs.size();
  for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos >= bytes.size()) throw std::runtime_error(path + ": truncated Unicode table");
      if (bytes[pos] == 0xFF) {
        ++pos;
        break;
      }
      if (bytes[pos] == 0xFE) {
        ++pos;
        inSequence = true;
        continue;
      }
      const std::optional<char32_t> value = ReadUtf8(bytes, pos);
      if (!value) throw std::runtime_error(path + ": malformed UTF-8 in the Unicode table");
      if (!inSequence) font.glyphOfChar.emplace(*value, glyph);
    }
  }
  font.hasUnicodeTable = true;
  return font;
}

PsfFont ParsePsf(const std::vector<uint8_t>& bytes, const std::string& path) {
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) return ParsePsf1(bytes, path);
  if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
      bytes[3] == 0x86)
    return ParsePsf2(bytes, path);
  throw std::runtime_error(path + ": not a PSF font");
}

int FindGlyph(const PsfFont& font, char32_t ch) {
  if (auto it = font.glyphOfChar.find(ch); it != font.glyphOfChar.end()) return it->second;
  const auto& alternatives = Alternatives();
  if (auto alt = alternatives.find(ch); alt != alternatives.end()) {
    for (char32_t other : alt->second) {
      if (auto it = font.glyphOfChar.find(other); it != font.glyphOfChar.end()) return it->second;
    }
  }
  return -1;
}

// A font and the codes it gives glyphs for.
struct Source {
  std::string path;
  PsfFont font;
  std::optional<std::pair<int, int>> positions;  // FIRST-LAST: by position, not by Unicode
};

// The glyph of code for this source, or -1.
int GlyphOf(const Source& source, int code) {
  if (source.positions) {
    const auto [first, last] = *source.positions;
    return code >= first && code <= last && code < source.font.glyphCount ? code : -1;
  }
  return FindGlyph(source.font, kCp437[static_cast<size_t>(code)]);
}

const uint8_t* GlyphRows(const Source& source, int glyph) {
  return &source.font.glyphs[static_cast<size_t>(glyph * source.font.height)];
}

// The dark shade: the light shade of the first source that has one, inverted.
bool SynthesiseDarkShade(const std::vector<Source>& sources, int height, uint8_t* rows) {
  for (const Source& source : sources) {
    const int light = source.font.hasUnicodeTable ? FindGlyph(source.font, 0x2591) : -1;
    if (light < 0) continue;
    for (int r = 0; r < height; ++r) rows[r] = static_cast<uint8_t>(~GlyphRows(source, light)[r]);
    return true;
  }
  return false;
}

// Block elements are pure geometry, so a set without them gets them drawn here, as the
// adapter's own character generator has them.
bool SynthesiseBlock(char32_t ch, const std::vector<Source>& sources, int height, uint8_t* rows) {
  const int half = height / 2;
  switch (ch) {
    case 0x2580:  // upper half block
      for (int r = 0; r < height; ++r) rows[r] = r < half ? 0xFF : 0x00;
      return true;
    case 0x2584:  // lower half block
      for (int r = 0; r < height; ++r) rows[r] = r < half ? 0x00 : 0xFF;
      return true;
    case 0x258C:  // left half block
      for (int r = 0; r < height; ++r) rows[r] = 0xF0;
      return true;
    case 0x2590:  // right half block
      for (int r = 0; r < height; ++r) rows[r] = 0x0F;
      return true;
    case 0x2593:  // dark shade
      return SynthesiseDarkShade(sources, height, rows);
    default:
      return false;
  }
}

// The glyph of every code page 437 code, height rows each.
std::vector<uint8_t> Cp437Glyphs(const std::vector<Source>& sources, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(256 * height), 0);
  for (int code = 1; code < 256; ++code) {
    uint8_t* rows = &out[static_cast<size_t>(code * height)];
    const Source* from = nullptr;
    int glyph = -1;
    for (const Source& source : sources) {
      glyph = GlyphOf(source, code);
      if (glyph >= 0) {
        from = &source;
        break;
      }
    }
    if (from == nullptr &&
        SynthesiseBlock(kCp437[static_cast<size_t>(code)], sources, height, rows))
      continue;
    for (const Source& source : sources) {
      if (from != nullptr) break;
      if (!source.font.hasUnicodeTable) continue;
      glyph = FindGlyph(source.font, 0xFFFD);
      if (glyph >= 0) from = &source;
    }
    if (from == nullptr) continue;
    std::copy_n(GlyphRows(*from, glyph), height, rows);
  }
  return out;
}

void WriteArray(std::ostream& os, const char* name, const std::vector<uint8_t>& glyphs,
                int height) {
  os << "const uint8_t " << name << "[256][" << height << "] = {\n";
  char buf[8];
  for (int code = 0; code < 256; ++code) {
    os << "    {";
    for (int row = 0; row < height; ++row) {
      std::snprintf(buf, sizeof buf, "0x%02X", glyphs[static_cast<size_t>(code * height + row)]);
      os << (row ? ", " : "") << buf;
    }
    std::snprintf(buf, sizeof buf, "%02X", code);
    os << "},  // " << buf << "\n";
  }
  os << "};\n";
}

// PATH or PATH@FIRST-LAST, read and checked against the set's glyph height.
Source LoadSource(const std::string& arg, int height) {
  Source source;
  source.path = arg;
  if (const size_t at = arg.rfind('@'); at != std::string::npos) {
    source.path = arg.substr(0, at);
    const std::string range = arg.substr(at + 1);
    int first = -1, last = -1;
    char end = 0;
    if (std::sscanf(range.c_str(), "%d-%d%c", &first, &last, &end) != 2 || first < 0 ||
        last > 255 || first > last)
      throw std::runtime_error(arg + ": the positions must be FIRST-LAST within 0-255");
    source.positions = std::make_pair(first, last);
  }
  source.font = ParsePsf(ReadGzip(source.path), source.path);
  if (source.font.height != height)
    throw std::runtime_error(source.path + ": glyphs are " + std::to_string(source.font.height) +
                             " rows high, expected " + std::to_string(height));
  if (!source.positions && !source.font.hasUnicodeTable)
    throw std::runtime_error(source.path +
                             ": the font has no Unicode table; name its positions (@FIRST-LAST)");
  return source;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "usage: embed_console_fonts OUT.cpp --8x16 SOURCE... --8x8 SOURCE...\n";
  if (argc < 2) {
    std::fputs(usage, stderr);
    return 1;
  }
  try {
    std::vector<Source> set16, set8;
    std::vector<Source>* set = nullptr;
    int height = 0;
    std::string names;
    for (int i = 2; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--8x16") {
        set = &set16;
        height = 16;
      } else if (arg == "--8x8") {
        set = &set8;
        height = 8;
      } else if (set == nullptr) {
        throw std::runtime_error(std::string(arg) + ": name --8x16 or --8x8 first");
      } else {
        set->push_back(LoadSource(std::string(arg), height));
        names += (names.empty() ? "" : ", ") + std::string(arg);
      }
    }
    if (set16.empty() || set8.empty()) throw std::runtime_error("both sets need a font");

    std::ostringstream os;
    os << "// Generated by embed_console_fonts from " << names << "; do not edit.\n"
       << "#include \"pc/console_fonts.h\"\n\nnamespace pc {\n\n";
    WriteArray(os, "kFont8x16", Cp437Glyphs(set16, 16), 16);
    os << "\n";
    WriteArray(os, "kFont8x8", Cp437Glyphs(set8, 8), 8);
    os << "\n}  // namespace pc\n";

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << os.str();
    out.close();
    if (!out) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "embed_console_fonts: %s\n", e.what());
    return 1;
  }
  return 0;
}
