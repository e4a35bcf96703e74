// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// FONT7X7.DAT as the build writes it: the shipped glyph art in the file's layout (read here by
// the layout rule, independently of the tool), a few glyphs checked bit by bit against their
// drawings, and the faults of malformed art.
#include "tools/font_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kShippedFont = std::string(ZV_BINARY_DIR) + "/FONT7X7.DAT";
const std::string kShippedArt = std::string(ZV_SOURCE_DIR) + "/data/font7x7.txt";

using test::ReadFile;
using test::ReadFileBytes;

// The seven rows of character code from the file's layout.
std::vector<uint8_t> GlyphInFile(const std::vector<uint8_t>& file, int code) {
  std::vector<uint8_t> rows;
  rows.reserve(7);
  for (int row = 0; row < 7; ++row)
    rows.push_back(file.at(static_cast<size_t>(row * 94 + code - 33)));
  return rows;
}

// The file's bytes read straight from the art by the layout rule, without the tool's parser:
// byte row * 94 + (code - 33) holds row `row` of the glyph of code, bit 7 its leftmost mark. Each
// block is a header line "--- C" and the seven rows below it; other lines are not looked at.
std::vector<uint8_t> ArtByTheLayoutRule(const std::string& art) {
  std::vector<uint8_t> file(658, 0);
  std::istringstream lines(art);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() != 5 || line.compare(0, 4, "--- ") != 0) continue;
    const int code = static_cast<uint8_t>(line[4]);
    for (int row = 0; row < 7 && std::getline(lines, line); ++row) {
      uint8_t bits = 0;
      for (size_t col = 0; col < 7 && col < line.size(); ++col) {
        if (line[col] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> col));
      }
      file.at(static_cast<size_t>(row * 94 + code - 33)) = bits;
    }
  }
  return file;
}

// Guards against a stale build: the file beside the executables is what the tool makes of the
// art as it is now. Both sides come from the tool's code, so a fault of the tool shows in the
// tests that follow, not here.
TEST(ShippedFont, BuiltFileIsUpToDateWithTheArt) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedFont);
  ASSERT_EQ(file.size(), 658u);
  fontart::ParseError error;
  const auto font = fontart::ParseFontArt(ReadFile(kShippedArt), error);
  ASSERT_TRUE(font) << error.line << ": " << error.message;
  EXPECT_EQ(fontart::FontFileBytes(*font), file);
}

TEST(ShippedFont, IsTheArtByTheLayoutRule) {
  EXPECT_EQ(ReadFileBytes(kShippedFont), ArtByTheLayoutRule(ReadFile(kShippedArt)));
}

// FNV-1a of the shipped font: change the constant when the art changes on purpose.
TEST(ShippedFont, IsTheFontAsPinned) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedFont);
  uint64_t hash = 14695981039346656037u;
  for (uint8_t b : file) hash = (hash ^ b) * 1099511628211u;
  EXPECT_EQ(hash, 0x09e324b0e266206bu) << std::hex << hash;
}

TEST(ShippedFont, GlyphsMatchTheirDrawings) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedFont);
  ASSERT_EQ(file.size(), 658u);
  // ..###.. .##.##. ##...## ##...## ####### ##...## ##...##, at offsets 32, 126, ... 596
  EXPECT_EQ(GlyphInFile(file, 'A'),
            (std::vector<uint8_t>{0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6}));
  EXPECT_EQ(file[32], 0x38);
  EXPECT_EQ(file[596], 0xC6);
  // The first and last characters of the file: '!' and '~'.
  EXPECT_EQ(GlyphInFile(file, '!'),
            (std::vector<uint8_t>{0x30, 0x30, 0x30, 0x30, 0x30, 0x00, 0x30}));
  EXPECT_EQ(GlyphInFile(file, '~'),
            (std::vector<uint8_t>{0x00, 0x00, 0x76, 0xDC, 0x00, 0x00, 0x00}));
  // ####### .....## ....##. ...##.. ..##... .##.... #######
  EXPECT_EQ(GlyphInFile(file, 'Z'),
            (std::vector<uint8_t>{0xFE, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xFE}));
  // .#####. ##...## ##..### ##.#.## ###..## ##...## .#####.
  EXPECT_EQ(GlyphInFile(file, '0'),
            (std::vector<uint8_t>{0x7C, 0xC6, 0xCE, 0xD6, 0xE6, 0xC6, 0x7C}));
}

TEST(ShippedFont, EveryGlyphHasInkAndNoneInBitZero) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedFont);
  ASSERT_EQ(file.size(), 658u);
  for (int code = 33; code <= 126; ++code) {
    int ink = 0;
    for (uint8_t row : GlyphInFile(file, code)) {
      EXPECT_EQ(row & 1, 0) << "code " << code;
      if (row != 0) ++ink;
    }
    EXPECT_GT(ink, 0) << "code " << code;
  }
}

// --- Malformed art ----------------------------------------------------------------------------

std::string Block(char c, const char* rows = nullptr) {
  std::string block = std::string("--- ") + c + "\n";
  block += rows ? rows : ".......\n.......\n.......\n.......\n.......\n.......\n.......\n";
  return block;
}

// A complete art with blank glyphs; skip leaves one character out, replace draws it instead.
std::string Art(char skip = 0, const std::string& replace = "") {
  std::string art = "; test art\n";
  for (int code = 33; code <= 126; ++code) {
    if (code == skip) {
      art += replace;
      continue;
    }
    art += Block(static_cast<char>(code)) + "\n";
  }
  return art;
}

TEST(FontArt, ParsesACompleteArt) {
  fontart::ParseError error;
  const auto font = fontart::ParseFontArt(Art('B', Block('B',
                                                         "#......\n.#.....\n..#....\n...#...\n"
                                                         "....#..\n.....#.\n......#\n")),
                                          error);
  ASSERT_TRUE(font) << error.line << ": " << error.message;
  EXPECT_EQ(font->glyphs['B' - 33], (fontart::Glyph{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02}));
  const auto bytes = fontart::FontFileBytes(*font);
  EXPECT_EQ(bytes['B' - 33], 0x80);
  EXPECT_EQ(bytes[6 * 94 + 'B' - 33], 0x02);
}

struct BadArtCase {
  const char* name;
  std::string art;
  int line;
  std::string message;
};

// Art() puts character code c's header on line 2 + 9 * (c - 33).
constexpr int HeaderLine(char c) {
  return 2 + 9 * (c - 33);
}

const BadArtCase kBadArt[] = {
    {"RowTooShort",
     Art('C', Block('C', "......\n.......\n.......\n.......\n.......\n.......\n.......\n")),
     HeaderLine('C') + 1, "row of glyph 'C' (67) has 6 marks, expected 7"},
    {"UnknownMark",
     Art('D', Block('D', ".......\n..x....\n.......\n.......\n.......\n.......\n.......\n")),
     HeaderLine('D') + 2, "unknown mark 'x' in glyph 'D' (68)"},
    {"TooFewRows", Art('E', Block('E', ".......\n.......\n\n")), HeaderLine('E') + 3,
     "glyph 'E' (69) has 2 rows, expected 7"},
    {"DrawnTwice", Art('F', Block('F') + "\n" + Block('A')), HeaderLine('F') + 9,
     "glyph 'A' (65) is drawn twice (first at line " + std::to_string(HeaderLine('A')) + ")"},
    {"Missing", Art('G'), 0, "no glyph for 'G' (71)"},
    {"StrayLine", Art('H', "stray\n" + Block('H')), HeaderLine('H'), "expected a glyph header"},
    {"SpaceHasNoGlyph", Art('I', Block(' ')), HeaderLine('I'),
     "character code 32 is outside 33 to 126"},
};

TEST(FontArt, ReportsTheFirstFaultWithItsLine) {
  for (const BadArtCase& c : kBadArt) {
    SCOPED_TRACE(c.name);
    fontart::ParseError error;
    EXPECT_FALSE(fontart::ParseFontArt(c.art, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}

TEST(FontArt, ArtEndingInsideAGlyphIsShort) {
  fontart::ParseError error;
  EXPECT_FALSE(fontart::ParseFontArt(Art('~', "--- ~\n.......\n"), error));
  EXPECT_EQ(error.line, HeaderLine('~'));
  EXPECT_NE(error.message.find("glyph '~' (126) has 1 rows at the end"), std::string::npos)
      << error.message;
}

// --- The tool ---------------------------------------------------------------------------------

test::ProcessResult RunTool(const std::string& tool, const std::string& input,
                            const std::string& output) {
  test::ProcessLaunch launch;
  launch.argv = {tool, input, output};
  return test::Run(launch);
}

class ToolTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  test::TempDir dir;
};

TEST_F(ToolTest, FontToolWritesTheLayout) {
  const std::string art = Write("art.txt", ReadFile(kShippedArt));
  const std::string out = (dir / "FONT7X7.DAT").string();
  const test::ProcessResult run = RunTool(ZV_MAKE_FONT7X7, art, out);
  EXPECT_EQ(run.Status(), 0) << run.err;
  EXPECT_EQ(ReadFileBytes(out), ArtByTheLayoutRule(ReadFile(kShippedArt)));
}

TEST_F(ToolTest, FontToolNamesTheLineOfAFaultAndWritesNothing) {
  const std::string art = Write("art.txt", Art('D', Block('D',
                                                          ".......\n..x....\n.......\n.......\n"
                                                          ".......\n.......\n.......\n")));
  const std::string out = (dir / "FONT7X7.DAT").string();
  const test::ProcessResult run = RunTool(ZV_MAKE_FONT7X7, art, out);
  EXPECT_EQ(run.Status(), 1);
  EXPECT_NE(run.err.find(art + ":" + std::to_string(HeaderLine('D') + 2) + ": unknown mark 'x'"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(out + ".part"));
}

}  // namespace
