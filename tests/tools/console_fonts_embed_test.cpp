// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The embedded glyph tables as the console fonts give them: every code page 437 code compared
// with the glyph that its Unicode character has in the source fonts, read here from the fonts
// themselves by their own format, with this file's own code page table; and the embedder run on
// small fonts made here, for what the shipped fonts cannot show: a range of positions ending at
// its last code, and a Unicode table that gives one character two glyphs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pc/console_fonts.h"
#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Code page 437's characters, as the adapter's character generator draws them.
std::array<char32_t, 256> Cp437() {
  std::array<char32_t, 256> table{};
  const char32_t low[32] = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                            0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                            0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                            0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  const char32_t high[128] = {
      0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,   0xEA,   0xEB,   0xE8,
      0xEF,   0xEE,   0xEC,   0xC4,   0xC5,   0xC9,   0xE6,   0xC6,   0xF4,   0xF6,   0xF2,
      0xFB,   0xF9,   0xFF,   0xD6,   0xDC,   0xA2,   0xA3,   0xA5,   0x20A7, 0x0192, 0xE1,
      0xED,   0xF3,   0xFA,   0xF1,   0xD1,   0xAA,   0xBA,   0xBF,   0x2310, 0xAC,   0xBD,
      0xBC,   0xA1,   0xAB,   0xBB,   0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
      0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
      0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
      0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
      0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
      0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
      0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
  for (int code = 0; code < 32; ++code) table[static_cast<size_t>(code)] = low[code];
  for (int code = 32; code < 127; ++code) table[static_cast<size_t>(code)] = char32_t(code);
  table[127] = 0x2302;
  for (int code = 128; code < 256; ++code) table[static_cast<size_t>(code)] = high[code - 128];
  return table;
}

// A console font as its file has it: the glyphs, and the first glyph of each character of its
// Unicode table.
struct Font {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  std::map<char32_t, size_t> glyphOf;
};

std::vector<uint8_t> ReadMaybeGzipped(const std::string& path) {
  std::vector<uint8_t> bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  std::array<uint8_t, 4096> chunk{};
  for (int n; (n = gzread(file, chunk.data(), chunk.size())) > 0;) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  gzclose(file);
  return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (uint32_t{b.at(at + 3)} << 24);
}

// One character of a PSF1 table (a little-endian 16-bit word) or of a PSF2 table (UTF-8), from
// b[at] on; at moves past it. The markers come back as they are: FFFFh and FFFEh, or FFh and FEh.
char32_t TableEntry(const std::vector<uint8_t>& b, size_t& at, bool psf2) {
  if (!psf2) {
    const char32_t ch = b.at(at) | (b.at(at + 1) << 8);
    at += 2;
    return ch;
  }
  const uint8_t lead = b.at(at++);
  if (lead >= 0xFE) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t ch = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) ch = (ch << 6) | (b.at(at++) & 0x3F);
  return ch;
}

// PSF version 1 (16-bit code points, FFFFh after each glyph's, FFFEh before sequences) or 2
// (UTF-8, FFh and FEh); sequences are not single characters and are passed over.
Font ReadFont(const std::string& path) {
  const std::vector<uint8_t> b = ReadMaybeGzipped(path);
  Font font;
  size_t count = 0, at = 0;
  bool table = false, psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 1) != 0 ? 512 : 256;
    table = (b[2] & 6) != 0;
    font.height = b[3];
    at = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    psf2 = true;
    at = Le32(b, 8);
    table = (Le32(b, 12) & 1) != 0;
    count = Le32(b, 16);
    font.height = static_cast<int>(Le32(b, 24));
  } else {
    ADD_FAILURE() << path << ": not a console font";
    return font;
  }
  for (size_t g = 0; g < count; ++g, at += static_cast<size_t>(font.height)) {
    font.glyphs.emplace_back(b.begin() + static_cast<ptrdiff_t>(at),
                             b.begin() + static_cast<ptrdiff_t>(at) + font.height);
  }
  const char32_t end = psf2 ? 0xFF : 0xFFFF;
  const char32_t sequenceStart = psf2 ? 0xFE : 0xFFFE;
  for (size_t g = 0; table && g < count; ++g) {
    bool sequence = false;
    for (char32_t ch; (ch = TableEntry(b, at, psf2)) != end;) {
      sequence = sequence || ch == sequenceStart;
      if (!sequence) font.glyphOf.emplace(ch, g);  // the first glyph that shows it
    }
  }
  return font;
}

std::vector<uint8_t> Rows(const uint8_t* rows, int height) {
  return std::vector<uint8_t>(rows, rows + height);
}

const std::string kFontDir = ZV_CONSOLE_FONT_DIR;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Text mode's glyphs are default8x16's, by Unicode: every code whose character the font has.
TEST(EmbeddedFonts, EveryTextModeGlyphIsTheSourceFontsGlyphOfItsCharacter) {
  const Font font = ReadFont(kFontDir + "/default8x16.psf.gz");
  const std::array<char32_t, 256> cp437 = Cp437();
  int compared = 0;
  for (int code = 1; code < 256; ++code) {
    const auto glyph = font.glyphOf.find(cp437[static_cast<size_t>(code)]);
    if (glyph == font.glyphOf.end()) continue;  // a stand-in or a drawn block element
    EXPECT_EQ(Rows(pc::kFont8x16[code], 16), font.glyphs[glyph->second]) << "code " << code;
    ++compared;
  }
  EXPECT_GE(compared, 240);
  EXPECT_EQ(Rows(pc::kFont8x16[0], 16), std::vector<uint8_t>(16, 0));
}

// The 256-colour mode's 8x8 glyphs: codes 0 to 126 are iso01a-8x8's glyphs at the same
// positions; the others come by Unicode from Lat38-VGA8 (and from a later font, or as a stand-in,
// where it has not the character itself).
TEST(EmbeddedFonts, EveryEightByEightGlyphIsItsSourceFontsGlyph) {
  const Font byPosition = ReadFont(kFontDir + "/iso01a-8x8.psf.gz");
  const Font font = ReadFont(kFontDir + "/Lat38-VGA8.psf.gz");
  ASSERT_GE(byPosition.glyphs.size(), 127u);
  const std::array<char32_t, 256> cp437 = Cp437();
  for (int code = 1; code < 127; ++code) {
    EXPECT_EQ(Rows(pc::kFont8x8[code], 8), byPosition.glyphs[static_cast<size_t>(code)])
        << "code " << code;
  }
  int compared = 0;
  for (int code = 127; code < 256; ++code) {
    const auto glyph = font.glyphOf.find(cp437[static_cast<size_t>(code)]);
    if (glyph == font.glyphOf.end()) continue;
    EXPECT_EQ(Rows(pc::kFont8x8[code], 8), font.glyphs[glyph->second]) << "code " << code;
    ++compared;
  }
  EXPECT_GE(compared, 80);
}

// --- The embedder on fonts made here -------------------------------------------------------

// A PSF1 font of 256 glyphs of height rows, each row of glyph g the byte rowOf(g); with a Unicode
// table when chars is not empty (glyph g shows the characters chars[g]).
template <typename RowOf>
std::string Psf1(int height, RowOf rowOf, const std::map<int, std::vector<char32_t>>& chars) {
  std::string file = {0x36, 0x04, static_cast<char>(chars.empty() ? 0 : 2),
                      static_cast<char>(height)};
  for (int g = 0; g < 256; ++g) file.append(static_cast<size_t>(height), char(rowOf(g)));
  for (int g = 0; !chars.empty() && g < 256; ++g) {
    const auto it = chars.find(g);
    for (char32_t ch : it == chars.end() ? std::vector<char32_t>{} : it->second) {
      file += {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    }
    file += {'\xFF', '\xFF'};
  }
  return file;
}

// A PSF2 font of 8x8 glyphs, glyph g's rows all the byte rowOf(g), with a Unicode table of
// ASCII and U+FFFD characters (glyph g shows chars[g]).
template <typename RowOf>
std::string Psf2(int count, RowOf rowOf, const std::map<int, std::vector<char32_t>>& chars) {
  std::string file = "\x72\xB5\x4A\x86";
  for (const uint32_t word : {0u, 32u, 1u, static_cast<uint32_t>(count), 8u, 8u, 8u}) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>((word >> (8 * i)) & 0xFF);
  }
  for (int g = 0; g < count; ++g) file.append(8, char(rowOf(g)));
  for (int g = 0; g < count; ++g) {
    const auto it = chars.find(g);
    for (char32_t ch : it == chars.end() ? std::vector<char32_t>{} : it->second) {
      file += ch == 0xFFFD ? std::string("\xEF\xBF\xBD") : std::string(1, char(ch));
    }
    file += '\xFF';
  }
  return file;
}

// The embedder's output read back: the 8x16 table's 256 glyphs, then the 8x8 table's.
std::vector<std::vector<uint8_t>> EmbeddedRows(const std::string& cpp) {
  std::vector<std::vector<uint8_t>> glyphs;
  for (size_t at = cpp.find("    {0x"); at != std::string::npos; at = cpp.find("    {0x", at)) {
    std::vector<uint8_t> rows;
    for (at += 5; cpp.compare(at, 2, "0x") == 0; at += 6) {
      rows.push_back(static_cast<uint8_t>(std::stoi(cpp.substr(at + 2, 2), nullptr, 16)));
    }
    glyphs.push_back(rows);
  }
  return glyphs;
}

TEST(EmbedConsoleFonts, ARangeEndsAtItsLastCodeAndACharactersFirstGlyphWins) {
  test::TempDir dir;
  // 8x16: positions 65 to 70 from one font (glyph g's rows are g); the rest by Unicode from a
  // second, whose glyph 1 and glyph 2 both show 'x' (rows A1h and A2h), glyph 2 also 'y', and
  // glyph 3 the replacement character.
  const std::map<int, std::vector<char32_t>> chars = {{1, {'x'}}, {2, {'x', 'y'}}, {3, {0xFFFD}}};
  const auto sameAsGlyph = [](int g) { return g; };
  const auto a0PlusGlyph = [](int g) { return 0xA0 + g; };
  WriteFile(dir / "pos16.psf", Psf1(16, sameAsGlyph, {}));
  WriteFile(dir / "uni16.psf", Psf1(16, a0PlusGlyph, chars));
  WriteFile(dir / "uni8.psf", Psf2(4, a0PlusGlyph, chars));
  test::ProcessLaunch embed;
  embed.argv = {ZV_EMBED_CONSOLE_FONTS,
                (dir / "out.cpp").string(),
                "--8x16",
                (dir / "pos16.psf@65-70").string(),
                (dir / "uni16.psf").string(),
                "--8x8",
                (dir / "uni8.psf").string()};
  const test::ProcessResult run = test::Run(embed);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::vector<uint8_t>> glyphs = EmbeddedRows(test::ReadFile(dir / "out.cpp"));
  ASSERT_EQ(glyphs.size(), 512u);
  const auto rows = [](int height, int value) {
    return std::vector<uint8_t>(static_cast<size_t>(height), static_cast<uint8_t>(value));
  };
  struct Case {
    const char* what;
    int table;  // 0: 8x16, 1: 8x8
    int code;
    int row;  // every row of the glyph
  };
  const Case cases[] = {
      {"the range's first code", 0, 65, 65},
      {"the range's last code", 0, 70, 70},
      {"past the range: the replacement glyph", 0, 71, 0xA3},
      {"before the range", 0, 64, 0xA3},
      {"a character with two glyphs: the first", 0, 'x', 0xA1},
      {"the second glyph's other character", 0, 'y', 0xA2},
      {"PSF2: a character with two glyphs: the first", 1, 'x', 0xA1},
      {"PSF2: the second glyph's other character", 1, 'y', 0xA2},
      {"PSF2: the replacement glyph", 1, 'A', 0xA3},
      {"code 0 is blank", 1, 0, 0},
  };
  for (const Case& c : cases) {
    const int height = c.table == 0 ? 16 : 8;
    EXPECT_EQ(glyphs[static_cast<size_t>(c.table * 256 + c.code)], rows(height, c.row)) << c.what;
  }
}

}  // namespace
