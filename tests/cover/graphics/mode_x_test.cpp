// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The unchained 320x240 driver through the PC's VGA: the register writes of the mode set, the
// plane arithmetic of single pixels and rectangles, and the palette round trip.
#include "cover/graphics/mode_x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "pc/scanout.h"
#include "pc/video_bios.h"
#include "tests/cover/graphics/display_fixture.h"

namespace {

using cover::test::DisplayTest;
using pc::PortWrite;
using ::test::NonZeroPlaneBytes;
using ::test::PlanePixel;
namespace port = pc::port;

// Drives the driver on a fresh machine per test and checks it from two sides: the port writes
// caught in a log, and the bytes that end up in the four planes or in the scanned-out frame.
// Drawing tests enter the mode first, which clears the planes, and attach the log only afterwards,
// so the mode set's own writes stay out of it. The log is detached before the results are judged.
// Fill colours are non-zero, because stray bytes are found by counting the non-zero ones.
std::vector<PortWrite> Word(uint16_t indexPort, uint8_t index, uint8_t value) {
  return {PortWrite{indexPort, index}, PortWrite{static_cast<uint16_t>(indexPort + 1), value}};
}

using ModeXEnterTest = DisplayTest;

TEST_F(ModeXEnterTest, WritesTheRegistersInOrder) {
  // What the CRTC's register 11h holds in mode 13h, before the driver lifts its protection bit.
  host::Machine reference{cover::test::TestConfig()};
  // A second machine is needed because EnterModeX rewrites register 11h itself, so the value it
  // started from can't be read from the machine under test afterwards.
  reference.bios().SetMode(0x13);
  const uint8_t retraceEnd = reference.vga().Crtc(0x11);
  ASSERT_NE(retraceEnd & 0x80, 0) << "mode 13h protects CRTC registers 0 to 7";

  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  modeX.EnterModeX();
  vga.SetPortLog(nullptr);

  std::vector<PortWrite> expected;
  auto add = [&expected](const std::vector<PortWrite>& writes) {
    expected.insert(expected.end(), writes.begin(), writes.end());
  };
  add(Word(port::kSeqIndex, 0x04, 0x06));
  // The sequencer is held in reset while the Miscellaneous Output register changes the clock, and
  // is released by the 03h that follows it.
  add(Word(port::kSeqIndex, 0x00, 0x01));
  add({PortWrite{port::kMiscOutputWrite, 0xE3}});
  add(Word(port::kSeqIndex, 0x00, 0x03));
  // Bit 7 of register 11h write-protects CRTC registers 0 to 7, so it must be cleared before the
  // table reaches 06h and 07h. The table's own value for 11h, ACh, has bit 7 set and locks them
  // again, which is why it has to come after those two.
  add({PortWrite{port::kCrtcIndex, 0x11},
       PortWrite{port::kCrtcData, static_cast<uint8_t>(retraceEnd & 0x7F)}});
  const uint8_t table[10][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x09, 0x41}, {0x10, 0xEA},
                                {0x11, 0xAC}, {0x12, 0xDF}, {0x14, 0x00}, {0x15, 0xE7},
                                {0x16, 0x06}, {0x17, 0xE3}};
  for (const auto& pair : table) add(Word(port::kCrtcIndex, pair[0], pair[1]));
  // All four planes are opened last, so that one stored byte reaches every plane at once.
  add(Word(port::kSeqIndex, 0x02, 0x0F));
  EXPECT_EQ(log, expected);

  // The protected registers took their values, and the protection is back on.
  EXPECT_EQ(vga.Crtc(0x06), 0x0D);
  EXPECT_EQ(vga.Crtc(0x07), 0x3E);
  EXPECT_TRUE(vga.CrtcProtected());
  EXPECT_FALSE(vga.Chain4());
  EXPECT_EQ(vga.PlaneWriteMask(), 0x0F);
}

TEST_F(ModeXEnterTest, ShowsA320By240PageFromOffsetZero) {
  modeX.EnterModeX();
  modeX.PutPixelX(0, 0, 0, 11);
  modeX.PutPixelX(1, 0, 0, 12);
  modeX.PutPixelX(319, 0, 0, 13);
  modeX.PutPixelX(0, 239, 0, 14);
  modeX.PutPixelX(319, 239, 0, 15);
  modeX.PutPixelX(0, 240, 0, 16);  // the row after the last: not shown

  pc::Frame frame;
  pc::Scanout(vga, frame);
  ASSERT_FALSE(frame.textMode);
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  EXPECT_EQ(frame.aspect, (pc::PixelAspect{1, 1}));
  auto at = [&frame](int x, int y) { return frame.pixels[static_cast<size_t>(y * 320 + x)]; };
  EXPECT_EQ(at(0, 0), 11);
  EXPECT_EQ(at(1, 0), 12);
  EXPECT_EQ(at(319, 0), 13);
  EXPECT_EQ(at(0, 239), 14);
  EXPECT_EQ(at(319, 239), 15);
  // The five corner and edge pixels are the only ones lit. A sixth non-zero pixel would mean that
  // row 240, at offset 240 * 80 = 19200, had come into view.
  EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 0), 320 * 240 - 5);
}

TEST_F(ModeXEnterTest, ClearsAllFourPlanesEvenWhenEnteredAgain) {
  modeX.EnterModeX();
  modeX.FillRectX(0, 0, 320, 819, 0, 0xAB);  // all but the last 16 bytes of every plane
  modeX.PutPixelX(3, 0, 65535, 0xCD);        // the very last byte of plane 3
  // The fill covers 819 * 80 = 65520 bytes in each plane, so with the single pixel 262081 bytes
  // are set. The check makes sure there is something to clear, far beyond the displayed page.
  ASSERT_GT(NonZeroPlaneBytes(vga), 4 * 65000);

  modeX.EnterModeX();
  EXPECT_EQ(NonZeroPlaneBytes(vga), 0);
}

TEST_F(ModeXEnterTest, LeavingIsTheTextModeSetAndNothingElse) {
  modeX.EnterModeX();
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  modeX.LeaveModeX();
  vga.SetPortLog(nullptr);
  // The BIOS mode set leaves no entries in the port log, so an empty log shows that the driver
  // adds no register writes of its own.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.bios().GetMode().mode, 0x03);

  pc::Frame frame;
  pc::Scanout(vga, frame);
  EXPECT_TRUE(frame.textMode);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(frame.height, 400);
}

// --- PutPixelX --------------------------------------------------------------------------------

struct PixelCase {
  const char* name;
  int16_t x, y;
  uint16_t pageBase;
  uint16_t colour;
  int plane;
  uint16_t offset;
};
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

// The column is taken as unsigned 16 bits: its low two bits pick the plane, and the offset is
// pageBase + 80 * y + column / 4, modulo 65536. For (319, 239) that is plane 3 and 239 * 80 + 79 =
// 19199. For x = 5 on page base 65535 it is plane 1 and 65535 + 1, which wraps to 0.
const PixelCase kPixelCases[] = {
    {"LastOfThePage", 319, 239, 0, 7, 3, 19199},
    {"FirstAfterThePage", 0, 0, 19200, 7, 0, 19200},
    {"NegativeXIsALargeColumn", -1, 0, 0, 7, 3, 16383},  // column 65535
    {"NegativeXOnALowerRow", -4, 2, 0, 7, 0, 16543},     // column 65532, row 2
    {"NegativeYWraps", 0, -1, 0, 7, 0, 65456},           // 65536 - 80
    {"PageBaseWraps", 5, 0, 65535, 7, 1, 0},
    {"OnlyTheColoursLowByte", 1, 1, 0, 0x1234, 1, 80},
};

class PutPixelXTest : public DisplayTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PutPixelXTest, StoresOneByteInThePlaneOfItsColumn) {
  const PixelCase& c = GetParam();
  modeX.EnterModeX();
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  modeX.PutPixelX(c.x, c.y, c.pageBase, c.colour);
  vga.SetPortLog(nullptr);

  // Comparing the whole log also requires the Map Mask index to be selected again for every pixel,
  // so a pixel doesn't depend on what the sequencer index was left at.
  EXPECT_EQ(log, Word(port::kSeqIndex, 0x02, static_cast<uint8_t>(1 << c.plane)));
  EXPECT_EQ(vga.PlaneByte(c.plane, c.offset), c.colour & 0xFF);
  EXPECT_EQ(NonZeroPlaneBytes(vga), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PutPixelXTest, ::testing::ValuesIn(kPixelCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DisplayTest, PixelAfterTheDisplayedPageIsNotShown) {
  modeX.EnterModeX();
  modeX.PutPixelX(0, 0, 19200, 7);
  pc::Frame frame;
  pc::Scanout(vga, frame);
  EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 0), 320 * 240);
}

// --- FillRectX --------------------------------------------------------------------------------

struct RectCase {
  const char* name;
  int16_t left, top, right, bottom;
  // Bit n stands for the column whose number modulo 4 is n. The order is left edge byte, whole
  // bytes between, right edge byte, with parts that don't exist left out.
  std::vector<uint8_t> rowMasks;  // the Map Mask writes of one row
};
void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name;
}

// Right and bottom are exclusive. PanelInterior covers columns 10 to 144: byte 2 from its third
// column (0Ch), bytes 3 to 35 whole under a single 0Fh, and byte 36 with only its first column
// (01h). When both edges share a byte their masks are combined: columns 5 and 6 give 0Eh & 07h =
// 06h.
const RectCase kRectCases[] = {
    {"TwoPixelsInOneByte", 5, 0, 7, 1, {0x06}},
    {"PanelInterior", 10, 10, 145, 80, {0x0C, 0x0F, 0x01}},
    {"OneWholeByte", 8, 3, 12, 5, {0x0F}},
    {"TwoWholeBytes", 8, 3, 16, 5, {0x0F, 0x0F}},
    {"WholeRows", 0, 0, 320, 2, {0x0F, 0x0F, 0x0F}},
    {"OnePixel", 4, 0, 5, 1, {0x01}},
    {"LastPixelOfAByte", 7, 0, 8, 3, {0x08}},
    {"AcrossOneByteBoundary", 6, 1, 9, 2, {0x0C, 0x01}},
    {"CountdownField", 262, 224, 292, 232, {0x0C, 0x0F, 0x0F}},
};

class FillRectXTest : public DisplayTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(FillRectXTest, FillsExactlyItsPixelsWithAtMostThreeMasksPerRow) {
  const RectCase& c = GetParam();
  constexpr uint8_t kColour = 0x5A;
  modeX.EnterModeX();
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  // The high byte 12h must be ignored, as only the low byte of the colour is stored.
  modeX.FillRectX(c.left, c.top, c.right, c.bottom, 0, 0x1200 | kColour);
  vga.SetPortLog(nullptr);

  std::vector<uint8_t> expectedMasks;
  for (int row = c.top; row < c.bottom; ++row) {
    expectedMasks.insert(expectedMasks.end(), c.rowMasks.begin(), c.rowMasks.end());
  }
  EXPECT_EQ(MapMaskWrites(log), expectedMasks);

  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
      if (PlanePixel(vga, x, y) != (inside ? kColour : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The pixel loop sees only the displayed page. This count spans the planes in full, so it also
  // catches bytes written beyond row 239.
  EXPECT_EQ(NonZeroPlaneBytes(vga), (c.right - c.left) * (c.bottom - c.top));
}

INSTANTIATE_TEST_SUITE_P(Cases, FillRectXTest, ::testing::ValuesIn(kRectCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct EmptyRectCase {
  const char* name;
  int16_t left, top, right, bottom;
};
void PrintTo(const EmptyRectCase& c, std::ostream* os) {
  *os << c.name;
}

// A rectangle is empty when right <= left or bottom <= top, compared as signed numbers. In
// SignedNotUnsigned, -10 read as unsigned would be 65526, which is greater than 10, and the fill
// would go ahead.
const EmptyRectCase kEmptyRects[] = {
    {"NoWidth", 10, 10, 10, 20},        {"NoHeight", 10, 10, 20, 10},
    {"Reversed", 20, 10, 10, 20},       {"UpsideDown", 10, 20, 20, 10},
    {"NegativeReversed", -5, 0, -6, 1}, {"SignedNotUnsigned", 10, 0, -10, 1},
};

class EmptyFillRectXTest : public DisplayTest,
                           public ::testing::WithParamInterface<EmptyRectCase> {};

TEST_P(EmptyFillRectXTest, ChangesNothing) {
  const EmptyRectCase& c = GetParam();
  modeX.EnterModeX();
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  modeX.FillRectX(c.left, c.top, c.right, c.bottom, 0, 9);
  vga.SetPortLog(nullptr);
  // The emptiness test has to come before the first Map Mask write, not just before the first
  // stored byte.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(NonZeroPlaneBytes(vga), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyFillRectXTest, ::testing::ValuesIn(kEmptyRects),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DisplayTest, NestedFillsLeaveAOnePixelFrame) {
  modeX.EnterModeX();
  modeX.FillRectX(0, 0, 320, 240, 0, 9);  // a picture underneath
  // Each fill overwrites the one before, so the order matters. This one covers columns 9 to 145
  // and rows 9 to 80, and the next leaves one pixel of it showing on every side.
  modeX.FillRectX(9, 9, 146, 81, 0, 0);
  modeX.FillRectX(10, 10, 145, 80, 0, 1);

  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inner = x >= 10 && x <= 144 && y >= 10 && y <= 79;
      const bool frame = !inner && x >= 9 && x <= 145 && y >= 9 && y <= 80;
      if (PlanePixel(vga, x, y) != (inner ? 1 : frame ? 0 : 9)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Nothing is clipped: offsets wrap within the plane, and a negative Left is a large column.
TEST_F(DisplayTest, RectanglesOffTheScreenWrapWithinThePlanes) {
  modeX.EnterModeX();
  modeX.FillRectX(0, -1, 8, 0, 0, 3);  // the row above row 0: offsets 65456 and 65457
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(vga.PlaneByte(plane, 65456), 3);
    EXPECT_EQ(vga.PlaneByte(plane, 65457), 3);
  }
  EXPECT_EQ(NonZeroPlaneBytes(vga), 8);

  // Entering the mode again wipes the eight bytes of the first fill, so the count below starts
  // from zero.
  modeX.EnterModeX();
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  // Columns -3 .. 4: Left is column 65533, so the row starts at byte 16383 with mask 0Eh.
  modeX.FillRectX(-3, 0, 5, 1, 0, 4);
  vga.SetPortLog(nullptr);
  EXPECT_EQ(MapMaskWrites(log), (std::vector<uint8_t>{0x0E, 0x0F, 0x01}));
  for (int plane = 1; plane < 4; ++plane) EXPECT_EQ(vga.PlaneByte(plane, 16383), 4);
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(vga.PlaneByte(plane, 16384), 4);
  EXPECT_EQ(vga.PlaneByte(0, 16385), 4);
  // Three planes at byte 16383, four at 16384 and one at 16385 make the eight columns.
  EXPECT_EQ(NonZeroPlaneBytes(vga), 8);
}

// --- The palette ------------------------------------------------------------------------------

TEST_F(DisplayTest, GetPaletteReadsTheTextModeDac) {
  cover::PaletteBuffer palette;
  // EEh is above 63, the largest value a six-bit DAC component can have, so an entry that
  // GetPalette skipped would show up.
  palette.fill(0xEE);
  modeX.GetPalette(palette);
  const auto& dac = pc::TextModeDefaultPalette();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[3 * i], dac[i].r) << i;
    EXPECT_EQ(palette[3 * i + 1], dac[i].g) << i;
    EXPECT_EQ(palette[3 * i + 2], dac[i].b) << i;
  }
}

TEST_F(DisplayTest, SetPaletteKeepsTheCallersBufferAndTheDacKeepsSixBits) {
  modeX.EnterModeX();
  cover::PaletteBuffer palette;
  // The values run through the whole byte range, so many need cutting to six bits: entry 2 is 79
  // and must come back as 15.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 37 + 5);
  palette[3 * 40 + 1] = 200;  // a green of 200
  const cover::PaletteBuffer original = palette;

  modeX.SetPalette(palette);
  // The masking to six bits must not be done in the caller's buffer.
  EXPECT_EQ(palette, original);

  cover::PaletteBuffer readBack;
  readBack.fill(0xEE);
  modeX.GetPalette(readBack);
  EXPECT_EQ(readBack[3 * 40 + 1], 8);
  for (int i = 0; i < 768; ++i) EXPECT_EQ(readBack[i], original[i] & 63) << i;
  // Reading the DAC directly shows that the cut value, 200 & 63 = 8, is what it holds, and not
  // something GetPalette made of it.
  EXPECT_EQ(vga.Dac(40).g, 8);
}

}  // namespace
