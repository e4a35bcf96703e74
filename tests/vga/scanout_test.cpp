/*
 * Drives an emulated VGA adapter through its ports and memory window, then checks the picture that
 * pc::Scanout builds from it. In the fixture's tests a mode is set or the start-up text mode kept,
 * registers and memory are written, and Scanout fills the shared Frame, which At reads by column
 * and row. A frame shows the adapter as it stood at the call, so later writes need another Scanout
 * before they can be checked. The tests outside the fixture cover the last stage, from palette
 * index through six-bit DAC levels to 32-bit colour.
 */
#include "platform/scanout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console_fonts.h"
#include "platform/video_bios.h"
#include "tests/vga/unchained_sequence.h"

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

  // The attribute controller takes index and value through one port, in turn. Reading input status
  // 1 first makes the next write count as the index; without it the two could be swapped. Bit 5
  // (20h) goes with the index to keep the display on while the register changes.
  void WriteAttr(uint8_t index, uint8_t value) {
    (void)vga.In8(port::kInputStatus1);
    vga.Out8(port::kAttrIndexData, static_cast<uint8_t>(0x20 | index));
    vga.Out8(port::kAttrIndexData, value);
  }
};

TEST(Widen6, EveryValueSpreadsOverTheFullEightBitRange) {
  for (int c = 0; c < 64; ++c) {
    const auto v = static_cast<uint8_t>(c);
    // Four times the level plus its top two bits: 42 gives 168 + 2 = 170, and 63 gives 252 + 3 =
    // 255.
    EXPECT_EQ(pc::Widen6(v), c * 4 + c / 16) << c;
    // The two bits above the six-bit level must not affect the result.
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
  // The window is linear here, 320 bytes to a row: 325 is column 5 of row 1, and 63999 = 199 * 320
  // + 319 is the last pixel.
  vga.WriteWindow(320 + 5, 3);
  vga.WriteWindow(63999, 4);
  pc::Scanout(vga, frame);
  EXPECT_FALSE(frame.textMode);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 200);
  // Pixel width to height on a 4:3 screen: (4 / 320) / (3 / 200) = 5 / 6.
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
    // The low two bits of x choose the plane and the rest the address, 80 bytes to a row. Point
    // (319, 239) goes to plane 3 at 80 * 239 + 79 = 19199, the byte read back at the end of the
    // test.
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
  // In doubleword addressing the second group of four pixels comes from address 4, so plane 1
  // there is pixel 4 + 1 = 5.
  EXPECT_EQ(At(5, 0), 7);
  EXPECT_EQ(At(17, 0), 0);

  // Overflow bit 6 is bit 9 of the display end: a driver that set it would get 992 lines.
  vga.Out16(port::kCrtcIndex, Indexed(0x11, 0x2C));
  // The write to 11h must come first: it leaves bit 7 clear, and while that bit is set registers
  // 00h to 07h are write-protected.
  vga.Out16(port::kCrtcIndex, Indexed(0x07, 0x7E));
  pc::Scanout(vga, frame);
  // Each row is shown on two scan lines, so 992 lines give 496 rows; with double scan as well it
  // is 248.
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
  // Sixteen addresses, FFF0h to FFFFh, remain before the wrap. At four pixels each they fill
  // columns 0 to 63, so address 0 appears at column 64.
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
  // The start address counts doubleword units: 3FF0h * 4 = FFC0h. Sixteen units later the byte
  // address reaches 10000h and wraps to 0, which puts window byte 2 at pixel 16 * 4 + 2 = 66.
  vga.Out16(port::kCrtcIndex, Indexed(0x0C, 0x3F));
  vga.Out16(port::kCrtcIndex, Indexed(0x0D, 0xF0));
  pc::Scanout(vga, frame);
  EXPECT_EQ(At(1, 0), 0x41);
  EXPECT_EQ(At(66, 0), 0x42);
  EXPECT_EQ(At(64, 1), 0x43);  // row 1 starts at unit 4040h, byte address 0100h
  EXPECT_EQ(At(0, 0), 0);
}

TEST_F(ScanoutTest, TextModeDrawsCellsThroughTheAttributePaletteAndTheDac) {
  vga.Text(0, 0) = pc::TextCell{'A', 0x1E};    // yellow on blue
  vga.Text(79, 24) = pc::TextCell{'z', 0x9E};  // blink bit: background 1, not 9
  vga.TouchText();
  pc::Scanout(vga, frame);
  EXPECT_TRUE(frame.textMode);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
  // 80 cells of 9 dots by 25 cells of 16 lines, on a 4:3 screen: (4 / 720) / (3 / 400) = 20 / 27.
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

  // FrameToArgb writes one value for each pixel through a bare pointer, so the buffer must have
  // its full size beforehand.
  std::vector<uint32_t> argb(frame.pixels.size());
  pc::FrameToArgb(frame, argb.data());
  EXPECT_EQ(argb[0], 0xFF0000AAu);  // DAC 01h = (0, 0, 42)

  WriteAttr(0x10, 0x04);  // blink off: the attribute's bit 7 is background intensity
  pc::Scanout(vga, frame);
  // With blink off the high half of 9Eh is background 9, which the attribute palette turns into
  // 39h.
  EXPECT_EQ(At(720 - 1, 399), 0x39);
}

TEST_F(ScanoutTest, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
  const uint8_t chars[] = {0xC4, 0xDB, 0xDF, 0xB2, 0xE0, 0xBF};
  for (int i = 0; i < 6; ++i) vga.Text(i, 0) = pc::TextCell{chars[i], 0x0F};
  vga.TouchText();
  // Cells are nine dots wide, so dot 8 is the ninth column and dot 7 the eighth. 3Fh is what
  // foreground 15 becomes in the attribute palette.
  auto ninth = [&](int cell, int line) { return At(cell * 9 + 8, line) == 0x3F; };
  auto eighth = [&](int cell, int line) { return At(cell * 9 + 7, line) == 0x3F; };

  pc::Scanout(vga, frame);
  for (int line = 0; line < 16; ++line) {
    for (int cell = 0; cell < 6; ++cell) {
      // Both ends of the range count: DFh repeats its eighth column, while its neighbour E0h does
      // not, nor does BFh just below C0h.
      const bool repeats = chars[cell] >= 0xC0 && chars[cell] <= 0xDF;
      EXPECT_EQ(ninth(cell, line), repeats && eighth(cell, line)) << cell << "," << line;
    }
  }
  EXPECT_TRUE(ninth(1, 0));  // the full block is solid across all nine columns
  // B2h does light its eighth column, so its empty ninth column is a real result and not just a
  // blank glyph.
  EXPECT_TRUE(eighth(3, 1) || eighth(3, 0));

  WriteAttr(0x10, 0x08);  // line graphics off: the ninth column is background everywhere
  pc::Scanout(vga, frame);
  for (int line = 0; line < 16; ++line) EXPECT_FALSE(ninth(1, line)) << line;

  vga.Out16(port::kSeqIndex, Indexed(0x01, 0x01));  // 8-dot characters
  pc::Scanout(vga, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.aspect, (PixelAspect{5, 6}));
}

TEST(FrameToArgb, WidensEachPixelThroughTheFramesDac) {
  Frame frame;
  frame.width = 11;
  frame.height = 1;
  frame.pixels = {0, 1, 2, 3, 255, 1, 1, 0, 2, 3, 255};
  frame.dac[1] = DacEntry{63, 0, 0};
  frame.dac[2] = DacEntry{0, 42, 0};
  // Uneven levels show the channel order and the rounding: 1, 16 and 62 widen to 04h, 41h and FBh.
  frame.dac[3] = DacEntry{1, 16, 62};
  frame.dac[255] = DacEntry{63, 63, 63};
  std::vector<uint32_t> out(11, 0);
  pc::FrameToArgb(frame, out.data());
  const std::vector<uint32_t> expected = {0xFF000000, 0xFFFF0000, 0xFF00AA00, 0xFF0441FB,
                                          0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000, 0xFF000000,
                                          0xFF00AA00, 0xFF0441FB, 0xFFFFFFFF};
  EXPECT_EQ(out, expected);
}

TEST_F(ScanoutTest, FrameStorageIsReusedAcrossModes) {
  // This first scan leaves text columns and characters in the frame, which the graphics scan must
  // clear.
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
  // An unchanged address shows that a second scan of the same size did not reallocate the pixels.
  EXPECT_EQ(frame.pixels.data(), data);
  EXPECT_EQ(At(5, 0), 9);
}

}  // namespace
