// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/shot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

using test::PngContents;
using test::ReadFile;
using test::ReadPng;
using test::TempDir;

pc::Frame GraphicsFrame(int width, int height) {
  pc::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.aspect = pc::PixelAspect{5, 6};
  frame.pixels.resize(static_cast<size_t>(width * height));
  // The cast wraps at 256, and as 7 is odd, 256 neighbouring pixels use every palette index once.
  // At 320 wide the second row starts at 2240 mod 256 = 192, so it differs from the first and a
  // shifted row would show.
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<uint8_t>(i * 7);
  for (int i = 0; i < 256; ++i) {
    // The masks keep each component within the DAC's six bits, 0 to 63.
    frame.dac[i] = pc::DacEntry{static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i * 3) & 63),
                                static_cast<uint8_t>(63 - (i & 63))};
  }
  return frame;
}

// Cells and pixels are filled separately and nothing here draws one from the other, so a test sets
// only the buffer that its output is made from: chars for text, pixels for a PNG.
pc::Frame TextFrame() {
  pc::Frame frame;
  frame.width = 720;
  frame.height = 400;
  frame.aspect = pc::PixelAspect{20, 27};
  frame.textMode = true;
  frame.textCols = 80;
  frame.textRows = 25;
  frame.chars.assign(80 * 25, ' ');
  frame.pixels.assign(720 * 400, 0);
  frame.dac[0] = pc::DacEntry{0, 0, 0};
  frame.dac[7] = pc::DacEntry{42, 42, 42};
  frame.dac[57] = pc::DacEntry{21, 21, 63};
  return frame;
}

void PutText(pc::Frame& frame, int col, int row, std::string_view text) {
  // The stride of 80 matches TextFrame. Nothing stops at column 79, so longer text would run into
  // the next row.
  for (char c : text) frame.chars[static_cast<size_t>(row * 80 + col++)] = static_cast<uint8_t>(c);
}

TEST(Shot, GraphicsFrameIsAnIndexedPngWithTheWidenedDac) {
  TempDir dir;
  const pc::Frame frame = GraphicsFrame(320, 240);
  std::string error;
  ASSERT_TRUE(WriteShotFile(frame, dir / "g.png", error)) << error;
  PngContents png;
  ASSERT_TRUE(ReadPng(dir / "g.png", png, error)) << error;
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 240u);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    const pc::DacEntry c = frame.dac[i];
    // Six bits become eight by repeating the top two bits at the bottom, so that 0 stays 0 and 63
    // reaches 255; a plain shift would end at 252.
    const uint8_t r = static_cast<uint8_t>((c.r << 2) | (c.r >> 4));
    const uint8_t g = static_cast<uint8_t>((c.g << 2) | (c.g >> 4));
    const uint8_t b = static_cast<uint8_t>((c.b << 2) | (c.b >> 4));
    EXPECT_EQ(png.palette[i], (std::array<uint8_t, 3>{r, g, b})) << i;
  }
  // A fixed value beside the formula above: entry 63 holds red 63, green 189 & 63 = 61 and blue 0,
  // and 61 widens to 244 | 3 = 247.
  EXPECT_EQ(png.palette[63], (std::array<uint8_t, 3>{255, 247, 0}));
  EXPECT_EQ(png.pixels, frame.pixels);
}

TEST(Shot, TextFrameIsAnRgbPngThroughTheDac) {
  TempDir dir;
  pc::Frame frame = TextFrame();
  frame.pixels[0] = 7;
  frame.pixels[720 * 399 + 719] = 57;
  std::string error;
  ASSERT_TRUE(WriteShotFile(frame, dir / "t.png", error)) << error;
  PngContents png;
  ASSERT_TRUE(ReadPng(dir / "t.png", png, error)) << error;
  EXPECT_EQ(png.width, 720u);
  EXPECT_EQ(png.height, 400u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
  ASSERT_EQ(png.pixels.size(), 720u * 400u * 3u);
  // Three bytes a pixel: entry 7 widens from 42 to 168 | 2 = 170, and byte 3 is the red of the
  // second pixel, still black.
  EXPECT_EQ(png.pixels[0], 170);
  EXPECT_EQ(png.pixels[3], 0);
  const size_t last = png.pixels.size() - 3;
  EXPECT_EQ(png.pixels[last], 85);
  EXPECT_EQ(png.pixels[last + 1], 85);
  EXPECT_EQ(png.pixels[last + 2], 255);
}

TEST(Shot, TextRowsDropTrailingBlanksAndSpeakUtf8) {
  pc::Frame frame = TextFrame();
  PutText(frame, 0, 0, "Hello, world");
  PutText(frame, 10, 1, "indented");
  frame.chars[2 * 80 + 0] = 0xC9;  // a double frame corner
  frame.chars[2 * 80 + 1] = 0x01;  // a face
  frame.chars[2 * 80 + 2] = 0;     // shown as a blank
  frame.chars[2 * 80 + 3] = 0x82;  // e acute
  frame.chars[3 * 80 + 79] = 0;    // a row of blanks and a zero is empty
  frame.chars[4 * 80 + 5] = 0xFF;  // the no-break space is a character, not a blank
  for (int col = 0; col < 80; ++col) frame.chars[static_cast<size_t>(24 * 80 + col)] = 'x';
  const std::string rows = TextRows(frame);

  std::vector<std::string> lines;
  size_t start = 0;
  // When no line feed is left, start stays just past the last one, so it equals the size only if
  // nothing follows that line feed.
  for (size_t nl; (nl = rows.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(rows.substr(start, nl - start));
  }
  EXPECT_EQ(start, rows.size()) << "every line ends with a line feed";
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Hello, world");
  EXPECT_EQ(lines[1], "          indented");
  // The zero cell comes out as a space because a character follows it; the blanks after the last
  // character are dropped.
  EXPECT_EQ(lines[2], "\u2554\u263A \u00E9");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "     \u00A0");
  EXPECT_EQ(lines[24], std::string(80, 'x'));
}

TEST(Shot, TextShotOfTextModeIsWritten) {
  TempDir dir;
  pc::Frame frame = TextFrame();
  PutText(frame, 0, 0, "A");
  std::string error;
  ASSERT_TRUE(WriteShotFile(frame, dir / "t.txt", error)) << error;
  // Row 0 gives "A" and its line feed, the other 24 blank rows a line feed each.
  EXPECT_EQ(ReadFile(dir / "t.txt"), "A\n" + std::string(24, '\n'));
}

TEST(Shot, TextShotOfAGraphicsModeIsRefused) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteShotFile(GraphicsFrame(320, 200), dir / "g.txt", error));
  EXPECT_NE(error.find("graphics mode"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Shot, AFailedWriteLeavesNothing) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteShotFile(GraphicsFrame(320, 200), dir / "missing" / "g.png", error));
  EXPECT_NE(error.find("missing/g.png"), std::string::npos) << error;
  // A directory in the way of the name: the file cannot take its place.
  std::filesystem::create_directory(dir / "taken.png");
  EXPECT_FALSE(WriteShotFile(GraphicsFrame(320, 200), dir / "taken.png", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
  // The one entry expected is the directory taken.png itself, so anything left beside it raises
  // the count.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
  // A frame without a picture is not a PNG.
  EXPECT_FALSE(WriteShotFile(pc::Frame{}, dir / "empty.png", error));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(Shot, AnExistingFileIsReplacedWhole) {
  TempDir dir;
  {
    // The inner block closes the stream, so the old 10,000 bytes are in the file before the shot
    // is written.
    std::ofstream old(dir / "t.txt");
    old << std::string(10000, '#');
  }
  pc::Frame frame = TextFrame();
  std::string error;
  ASSERT_TRUE(WriteShotFile(frame, dir / "t.txt", error)) << error;
  EXPECT_EQ(ReadFile(dir / "t.txt"), std::string(25, '\n'));
}

}  // namespace
}  // namespace host
