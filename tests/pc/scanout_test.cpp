// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/scanout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/console_fonts.h"
#include "pc/scanout_rows.h"
#include "pc/video_bios.h"
#include "tests/pc/unchained_sequence.h"
#include "tests/support/frame_argb.h"

namespace {

using pc::DacEntry;
using pc::Frame;
using pc::PixelAspect;
using pc::Vga;
using vgatest::Indexed;
namespace port = pc::port;

struct ScanoutTest : ::testing::Test {
  Vga vga;
  pc::VideoBios bios{vga};
  Frame frame;

  uint8_t At(int x, int y) const { return frame.pixels[static_cast<size_t>(y * frame.width + x)]; }

  void WriteAttr(uint8_t index, uint8_t value) {
    (void)vga.In8(port::kInputStatus1);
    vga.Out8(port::kAttrIndexData, static_cast<uint8_t>(0x20 | index));
    vga.Out8(port::kAttrIndexData, value);
  }
};

TEST(Widen6, EveryValueSpreadsOverTheFullEightBitRange) {
  for (int c = 0; c < 64; ++c) {
    const auto v = static_cast<uint8_t>(c);
    EXPECT_EQ(pc::Widen6(v), c * 4 + c / 16) << c;
    EXPECT_EQ(pc::Widen6(static_cast<uint8_t>(v | 0xC0)), pc::Widen6(v)) << c;
    if (c > 0) {
      EXPECT_GT(pc::Widen6(v), pc::Widen6(static_cast<uint8_t>(c - 1)));
    }
  }
  EXPECT_EQ(pc::Widen6(0), 0);
  EXPECT_EQ(pc::Widen6(42), 170);
  EXPECT_EQ(pc::Widen6(63), 255);
}

TEST_F(ScanoutTest, Mode13IsA320x200PictureOfLinearBytes) {
  bios.SetMode(0x13);
  vga.WriteWindow(0, 1);
  vga.WriteWindow(319, 2);
  vga.WriteWindow(320 + 5, 3);
  vga.WriteWindow(63999, 4);
  pc::Scanout(vga, frame);
  EXPECT_FALSE(frame.textMode);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(frame.aspect, (PixelAspect{5, 6}));
  ASSERT_EQ(frame.pixels.size(), 64000u);
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(319, 0), 2);
  EXPECT_EQ(At(5, 1), 3);
  EXPECT_EQ(At(319, 199), 4);
  EXPECT_EQ(At(1, 0), 0);
  EXPECT_EQ(frame.dac, pc::Mode13DefaultPalette());
  EXPECT_TRUE(frame.chars.empty());
}

TEST_F(ScanoutTest, UnchainedRegisterWritesGive320x240WithPixelsAcrossPlanes) {
  bios.SetMode(0x13);
  vgatest::WriteUnchainedRegisters(vga);
  struct Point {
    int x, y;
    uint8_t colour;
  };
  const Point points[] = {{0, 0, 10},     {1, 0, 11},     {2, 0, 12},     {3, 0, 13},    {4, 0, 14},
                          {317, 100, 20}, {318, 200, 21}, {319, 239, 22}, {160, 120, 23}};
  for (const Point& p : points) {
    vgatest::SetMapMask(vga, static_cast<uint8_t>(1 << (p.x & 3)));
    vga.WriteWindow(static_cast<uint16_t>(80 * p.y + p.x / 4), p.colour);
  }
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 240);
  EXPECT_EQ(frame.aspect, (PixelAspect{1, 1}));
  for (const Point& p : points) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_EQ(At(5, 0), 0);
  EXPECT_EQ(At(319, 238), 0);
  EXPECT_EQ(vga.PlaneByte(3, 19199), 22);
}

TEST_F(ScanoutTest, ThePictureFollowsTheRegistersNotAModeNumber) {
  bios.SetMode(0x13);
  vgatest::WriteUnchainedRegisters(vga);
  // Without the write to the Underline Location the adapter stays in doubleword addressing.
  vga.Out16(port::kCrtcIndex, Indexed(0x14, 0x40));
  vgatest::SetMapMask(vga, 0x02);
  vga.WriteWindow(4, 7);  // plane 1, address 4: pixel (17, 0) in byte addressing
  pc::Scanout(vga, frame);
  EXPECT_EQ(At(5, 0), 7);
  EXPECT_EQ(At(17, 0), 0);

  // Overflow bit 6 is bit 9 of the display end: a driver that set it would get 992 lines.
  vga.Out16(port::kCrtcIndex, Indexed(0x11, 0x2C));
  vga.Out16(port::kCrtcIndex, Indexed(0x07, 0x7E));
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.height, (0x3DF + 1) / 2);
  // Double scan halves it again.
  vga.Out16(port::kCrtcIndex, Indexed(0x09, 0xC1));
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.height, (0x3DF + 1) / 4);
}

TEST_F(ScanoutTest, StartAddressMovesThePictureAndTheAddressWrapsAt64K) {
  bios.SetMode(0x13);
  vgatest::WriteUnchainedRegisters(vga);
  vgatest::SetMapMask(vga, 0x0F);
  vga.WriteWindow(0xFFF0, 0x31);  // four pixels at the start
  vga.WriteWindow(0x0000, 0x32);  // the row runs on past FFFFh to address 0
  vga.Out16(port::kCrtcIndex, Indexed(0x0C, 0xFF));
  vga.Out16(port::kCrtcIndex, Indexed(0x0D, 0xF0));
  pc::Scanout(vga, frame);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, 0), 0x31) << x;
  for (int x = 64; x < 68; ++x) EXPECT_EQ(At(x, 0), 0x32) << x;
  EXPECT_EQ(At(63, 0), 0);
}

TEST_F(ScanoutTest, DoublewordAddressingWrapsAt64KToo) {
  bios.SetMode(0x13);
  vga.WriteWindow(0xFFC0 + 1, 0x41);  // pixel 1 of the first row
  vga.WriteWindow(0x0002, 0x42);      // after the wrap: group 16, plane 2
  vga.WriteWindow(0x0140, 0x43);      // the second row starts 80 units (320 bytes) on
  vga.Out16(port::kCrtcIndex, Indexed(0x0C, 0x3F));
  vga.Out16(port::kCrtcIndex, Indexed(0x0D, 0xF0));
  pc::Scanout(vga, frame);
  EXPECT_EQ(At(1, 0), 0x41);
  EXPECT_EQ(At(66, 0), 0x42);
  EXPECT_EQ(At(64, 1), 0x43);  // row 1 starts at unit 4040h, byte address 0100h
  EXPECT_EQ(At(0, 0), 0);
}

TEST_F(ScanoutTest, TextModeDrawsCellsThroughTheAttributePaletteAndTheDac) {
  bios.SetCursor({12, 40});                      // away from the cells looked at
  vga.SetText(0, 0, pc::TextCell{'A', 0x1E});    // yellow on blue
  vga.SetText(79, 24, pc::TextCell{'z', 0x9E});  // blink bit: background 1, not 9
  pc::Scanout(vga, frame);
  EXPECT_TRUE(frame.textMode);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
  EXPECT_EQ(frame.aspect, (PixelAspect{20, 27}));
  EXPECT_EQ(frame.textCols, 80);
  EXPECT_EQ(frame.textRows, 25);
  ASSERT_EQ(frame.chars.size(), 2000u);
  EXPECT_EQ(frame.chars[0], 'A');
  EXPECT_EQ(frame.chars[1999], 'z');

  // Colour 14 is attribute palette register 3Eh, colour 1 register 01h.
  for (int line = 0; line < 16; ++line) {
    for (int x = 0; x < 8; ++x) {
      const bool on = (pc::kFont8x16[0x41][line] & (0x80 >> x)) != 0;
      ASSERT_EQ(At(x, line), on ? 0x3E : 0x01) << x << "," << line;
    }
    ASSERT_EQ(At(8, line), 0x01);  // ninth column: background for a letter
  }
  EXPECT_EQ(At(9, 0), 0x00);  // the next cell: ' ' in 07h
  EXPECT_EQ(At(720 - 1, 399), 0x01);

  std::vector<uint32_t> argb(frame.pixels.size());
  test::FrameToArgb(frame, argb.data());
  EXPECT_EQ(argb[0], 0xFF0000AAu);  // DAC 01h = (0, 0, 42)

  WriteAttr(0x10, 0x04);  // blink off: the attribute's bit 7 is background intensity
  pc::Scanout(vga, frame);
  EXPECT_EQ(At(720 - 1, 399), 0x39);
}

// A display end that cuts the last character row still shows the row's top scan lines: 392
// lines of 16 are 24 rows and half of the 25th.
TEST_F(ScanoutTest, ADisplayEndInsideARowShowsThatRowsTopLines) {
  vga.SetText(0, 24, pc::TextCell{0xDB, 0x0F});  // a full block, white on black
  vga.Out8(port::kCrtcIndex, 0x12);              // Vertical Display End, low byte: 391
  vga.Out8(port::kCrtcData, 0x87);
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.height, 392);
  EXPECT_EQ(frame.textRows, 25);
  ASSERT_EQ(frame.chars.size(), 2000u);
  EXPECT_EQ(frame.chars[24 * 80], 0xDB);
  EXPECT_EQ(At(0, 384), 0x3F);  // the block's first line on row 24
  EXPECT_EQ(At(7, 391), 0x3F);  // and the last one shown
}

TEST_F(ScanoutTest, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
  const uint8_t chars[] = {0xC4, 0xDB, 0xDF, 0xB2, 0xE0, 0xBF};
  for (int i = 0; i < 6; ++i) vga.SetText(i, 0, pc::TextCell{chars[i], 0x0F});
  auto ninth = [&](int cell, int line) { return At(cell * 9 + 8, line) == 0x3F; };
  auto eighth = [&](int cell, int line) { return At(cell * 9 + 7, line) == 0x3F; };

  pc::Scanout(vga, frame);
  for (int line = 0; line < 16; ++line) {
    for (int cell = 0; cell < 6; ++cell) {
      const bool repeats = chars[cell] >= 0xC0 && chars[cell] <= 0xDF;
      EXPECT_EQ(ninth(cell, line), repeats && eighth(cell, line)) << cell << "," << line;
    }
  }
  EXPECT_TRUE(ninth(1, 0));  // the full block is solid across all nine columns
  EXPECT_TRUE(eighth(3, 1) || eighth(3, 0));

  WriteAttr(0x10, 0x08);  // line graphics off: the ninth column is background everywhere
  pc::Scanout(vga, frame);
  for (int line = 0; line < 16; ++line) EXPECT_FALSE(ninth(1, line)) << line;

  vga.Out16(port::kSeqIndex, Indexed(0x01, 0x01));  // 8-dot characters
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.aspect, (PixelAspect{5, 6}));
}

// A cell of the 720x400 text picture, line by line: 'c' where the glyph has a dot, '.' where
// it has none, drawn from the font table independently of the scanout.
struct TextCellTest : ScanoutTest {
  static constexpr int kCol = 3, kRow = 2;
  static constexpr uint8_t kFg = 0x3E, kBg = 0x01;  // attribute 1Eh: yellow on blue

  void SetUp() override {
    vga.SetText(kCol, kRow, pc::TextCell{'A', 0x1E});
    bios.SetCursor({kRow, kCol});
  }
  // The nine dots of one scan line of the cell.
  std::vector<uint8_t> Line(int line) {
    std::vector<uint8_t> dots;
    dots.reserve(9);
    for (int x = 0; x < 9; ++x) dots.push_back(At(kCol * 9 + x, kRow * 16 + line));
    return dots;
  }
  static std::vector<uint8_t> GlyphLine(uint8_t ch, int line, uint8_t fg, uint8_t bg) {
    std::vector<uint8_t> dots;
    dots.reserve(9);
    for (int x = 0; x < 8; ++x) dots.push_back((pc::kFont8x16[ch][line] & (0x80 >> x)) ? fg : bg);
    dots.push_back(bg);
    return dots;
  }
  // The scan lines of the cell that are solid in the foreground colour where the glyph is not.
  std::vector<int> CursorLines() {
    pc::Scanout(vga, frame);
    std::vector<int> lines;
    for (int line = 0; line < 16; ++line) {
      if (Line(line) == std::vector<uint8_t>(9, kFg)) {
        lines.push_back(line);
      } else {
        EXPECT_EQ(Line(line), GlyphLine('A', line, kFg, kBg)) << line;
      }
    }
    return lines;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) vga.AdvanceDisplayFrame();
  }
};

TEST_F(TextCellTest, TheCursorCoversItsScanLinesInTheForegroundColour) {
  struct Case {
    uint8_t start, end;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {0x0D, 0x0E, {13, 14}},                                                // mode 03h's underline
      {0x00, 0x00, {0}},                                                     // the top end alone
      {0x0F, 0x0F, {15}},                                                    // the bottom end alone
      {0x00, 0x0F, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // a block
      {0x0E, 0x1F, {14, 15}},  // the end past the cell
      {0x0E, 0x0D, {}},        // start past end: none
      {0x2D, 0x0E, {}},        // bit 5 of 0Ah: off
      {0x10, 0x12, {}},        // below the cell: none
  };
  for (const Case& c : cases) {
    vga.Out16(port::kCrtcIndex, Indexed(0x0A, c.start));
    vga.Out16(port::kCrtcIndex, Indexed(0x0B, c.end));
    EXPECT_EQ(CursorLines(), c.lines) << int{c.start} << "-" << int{c.end};
  }
}

TEST_F(TextCellTest, TheCursorShowsEightFramesOfEverySixteen) {
  const uint64_t generation = vga.Generation();
  for (int n = 0; n < 32; ++n) {
    const std::vector<int> expected = n % 16 < 8 ? std::vector<int>{13, 14} : std::vector<int>{};
    EXPECT_EQ(CursorLines(), expected) << n;
    Frames(1);
  }
  // The picture changed at frames 8, 16, 24 and 32 only.
  EXPECT_EQ(vga.Generation(), generation + 4);
  // Another cell is drawn as without a cursor in every phase.
  vga.SetText(kCol + 1, kRow, pc::TextCell{'A', 0x1E});
  pc::Scanout(vga, frame);
  for (int line = 0; line < 16; ++line) {
    for (int x = 0; x < 9; ++x) {
      ASSERT_EQ(At((kCol + 1) * 9 + x, kRow * 16 + line), GlyphLine('A', line, kFg, kBg)[x]);
    }
  }
}

TEST_F(TextCellTest, TheCursorIsCountedFromTheStartAddress) {
  // The picture starts one row on: buffer cell (3, 2) shows in screen row 1, and the cursor
  // with it.
  vga.Out16(port::kCrtcIndex, Indexed(0x0D, 80));
  pc::Scanout(vga, frame);
  for (int line = 13; line <= 14; ++line) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(At(kCol * 9 + x, 16 + line), kFg) << line;
  }
  // A cursor location outside the rows shown draws nothing, and its phase changes nothing.
  bios.SetCursor({0, 5});
  const uint64_t generation = vga.Generation();
  Frames(16);
  EXPECT_EQ(vga.Generation(), generation);
}

TEST_F(TextCellTest, BlinkingCharactersShowTheirForegroundSixteenFramesOfThirtyTwo) {
  bios.SetCursorShape(0x20, 0x00);                   // no cursor
  vga.SetText(kCol, kRow, pc::TextCell{'A', 0x9E});  // bit 7: blinking yellow on blue
  for (int n = 0; n < 64; ++n) {
    pc::Scanout(vga, frame);
    const uint8_t ink = n % 32 < 16 ? kFg : kBg;
    for (int line = 0; line < 16; ++line) ASSERT_EQ(Line(line), GlyphLine('A', line, ink, kBg));
    Frames(1);
  }

  // With the blink bit clear, bit 7 is the background's intensity and nothing blinks.
  WriteAttr(0x10, 0x04);
  const uint64_t generation = vga.Generation();
  for (int n = 0; n < 32; ++n) {
    pc::Scanout(vga, frame);
    for (int line = 0; line < 16; ++line) ASSERT_EQ(Line(line), GlyphLine('A', line, kFg, 0x39));
    Frames(1);
  }
  EXPECT_EQ(vga.Generation(), generation);
}

TEST_F(TextCellTest, APhaseChangeMovesTheGenerationOnlyWhenThePictureShowsIt) {
  auto changesOver = [this](int frames) {
    const uint64_t before = vga.Generation();
    Frames(frames);
    return vga.Generation() - before;
  };
  EXPECT_EQ(changesOver(64), 8u);  // the cursor, every 8 frames
  bios.SetCursorShape(0x20, 0x00);
  EXPECT_EQ(changesOver(64), 0u);  // no cursor, no blinking cell
  vga.SetText(0, 0, pc::TextCell{' ', 0x9E});
  EXPECT_EQ(changesOver(64), 0u);  // a blinking blank looks the same in both phases
  vga.SetText(0, 0, pc::TextCell{'x', 0x91});
  EXPECT_EQ(changesOver(64), 0u);  // ... and so does one drawn in its background colour
  vga.SetText(0, 0, pc::TextCell{'x', 0x9E});
  EXPECT_EQ(changesOver(64), 4u);  // a blinking letter, every 16 frames
}

TEST_F(ScanoutTest, NoCursorInMode13) {
  bios.SetMode(0x13);
  bios.SetCursorShape(0x00, 0x0F);
  bios.SetCursor({0, 0});
  const uint64_t generation = vga.Generation();
  for (int n = 0; n < 16; ++n) {
    pc::Scanout(vga, frame);
    ASSERT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 0), 64000) << n;
    vga.AdvanceDisplayFrame();
  }
  EXPECT_EQ(vga.Generation(), generation);
}

// The SSE2 row loops against the plain ones, at widths where the plain tail runs after the
// sixteen-pixel steps and at bases where a row wraps at 64 KiB.
TEST_F(ScanoutTest, TheFastAndThePlainRowLoopsGiveTheSameBytes) {
  bios.SetMode(0x13);
  vgatest::WriteUnchainedRegisters(vga);
  std::mt19937 random(13);
  for (int plane = 0; plane < 4; ++plane) {
    vgatest::SetMapMask(vga, static_cast<uint8_t>(1 << plane));
    for (int a = 0; a < Vga::kPlaneSize; ++a)
      vga.WriteWindow(static_cast<uint16_t>(a), static_cast<uint8_t>(random()));
  }
  const int widths[] = {1, 3, 4, 5, 15, 16, 17, 31, 33, 79, 80, 81, 250};
  const uint16_t bases[] = {0, 1, 7, 0x3FF0, 0x3FFD, 0xFFC0, 0xFFF9, 0xFFFF};
  for (const int groups : widths) {
    for (const uint16_t base : bases) {
      std::vector<uint8_t> fast(static_cast<size_t>(4 * groups)), plain(fast.size());
      pc::InterleaveRow(vga, base, groups, fast.data());
      pc::InterleaveRow(vga, base, groups, plain.data(), pc::RowLoops::kPlainOnly);
      ASSERT_EQ(fast, plain) << "byte addressing, " << groups << " groups from " << base;
      for (const int shift : {1, 2}) {
        pc::GatherRow(vga, base, groups, shift, fast.data());
        pc::GatherRow(vga, base, groups, shift, plain.data(), pc::RowLoops::kPlainOnly);
        ASSERT_EQ(fast, plain) << "shift " << shift << ", " << groups << " groups from " << base;
      }
      // The plain loop's bytes are the planes' bytes, group by group.
      const uint16_t a = static_cast<uint16_t>(base + groups - 1);
      for (int plane = 0; plane < 4; ++plane) {
        ASSERT_EQ(plain[static_cast<size_t>(4 * (groups - 1) + plane)],
                  vga.PlaneByte(plane, static_cast<uint16_t>(a << 2)));
      }
    }
  }
}

TEST(ArgbColours, WidensEachPixelThroughTheFramesDac) {
  Frame frame;
  frame.width = 11;
  frame.height = 1;
  frame.pixels = {0, 1, 2, 3, 255, 1, 1, 0, 2, 3, 255};
  frame.dac[1] = DacEntry{63, 0, 0};
  frame.dac[2] = DacEntry{0, 42, 0};
  frame.dac[3] = DacEntry{1, 16, 62};
  frame.dac[255] = DacEntry{63, 63, 63};
  std::vector<uint32_t> out(11, 0);
  test::FrameToArgb(frame, out.data());
  const std::vector<uint32_t> expected = {0xFF000000, 0xFFFF0000, 0xFF00AA00, 0xFF0441FB,
                                          0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000, 0xFF000000,
                                          0xFF00AA00, 0xFF0441FB, 0xFFFFFFFF};
  EXPECT_EQ(out, expected);
}

TEST_F(ScanoutTest, FrameStorageIsReusedAcrossModes) {
  pc::Scanout(vga, frame);
  bios.SetMode(0x13);
  pc::Scanout(vga, frame);
  EXPECT_FALSE(frame.textMode);
  EXPECT_EQ(frame.pixels.size(), 64000u);
  EXPECT_EQ(frame.textCols, 0);
  EXPECT_TRUE(frame.chars.empty());
  const uint8_t* data = frame.pixels.data();
  vga.WriteWindow(5, 9);
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.pixels.data(), data);
  EXPECT_EQ(At(5, 0), 9);
}

}  // namespace
