// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/video_bios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/console_fonts.h"

namespace {

using pc::CursorPos;
using pc::DacEntry;
using pc::Vga;
using pc::VideoBios;

// Drives the BIOS video calls against an emulated VGA adapter and checks what they leave behind in
// its registers, DAC, planes and text cells. GoogleTest builds the fixture anew for each test, so
// a test begins at the power-on state, and vga is declared before bios because bios is constructed
// on it. Tests prepare or dirty the adapter directly through vga, act through bios, then read vga
// again, so the BIOS is seldom judged by its own answers alone. The helpers read back characters
// and pixels in the cell units that the calls use.
struct BiosTest : ::testing::Test {
  Vga vga;
  VideoBios bios{vga};

  // A pixel of the 256-colour mode, read the way it was written: through the chain-4 window.
  uint8_t Pixel(int x, int y) const { return vga.ReadWindow(static_cast<uint16_t>(y * 320 + x)); }

  std::string TextRow(int row, int from = 0, int count = 80) const {
    std::string s;
    for (int c = from; c < from + count; ++c) s += static_cast<char>(vga.Text(c, row).ch);
    return s;
  }

  // Control characters in s are acted on by Teletype rather than shown. The text-mode tests leave
  // colour at 0 and still find the cells' attributes unchanged.
  void Type(const std::string& s, uint8_t colour = 0) {
    for (char ch : s) bios.Teletype(static_cast<uint8_t>(ch), colour);
  }

  // The cell (col, row) of the 40x25 grid shows glyph ch in colour on black.
  void ExpectGlyph(int col, int row, uint8_t ch, uint8_t colour) const {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The font row's high bit is the leftmost pixel: x = 0 tests 80h and x = 7 tests 01h.
        // Unlit pixels must read 0, so leftovers behind a glyph fail too.
        const bool on = (pc::kFont8x8[ch][y] & (0x80 >> x)) != 0;
        ASSERT_EQ(Pixel(col * 8 + x, row * 8 + y), on ? colour : 0)
            << "cell " << col << "," << row << " pixel " << x << "," << y;
      }
    }
  }
};

TEST_F(BiosTest, PowerOnIsTheColourTextMode) {
  EXPECT_EQ(bios.GetMode().mode, 0x03);
  EXPECT_EQ(bios.GetMode().columns, 80);
  // Bit 0 of the attribute controller's mode register selects graphics; clear means text.
  EXPECT_EQ(vga.Attr(0x10) & 1, 0);
}

TEST_F(BiosTest, Mode13LoadsItsRegistersClearsThePlanesAndLoadsTheDefaultPalette) {
  for (int plane = 0; plane < 4; ++plane) {
    // A 16-bit write sends the low byte to the index port and the high byte to the data port.
    // Register 2 is the map mask, so plane 2 gives 0402h and only that plane takes the next byte.
    vga.Out16(pc::port::kSeqIndex, static_cast<uint16_t>((1 << plane) << 8 | 0x02));
    vga.WriteWindow(static_cast<uint16_t>(1000 * plane + 7), 0x99);
  }
  // Entry 141 and the cursor are moved off their defaults first, so that the checks below fail if
  // SetMode does not reset them.
  vga.SetDac(141, DacEntry{1, 1, 1});
  bios.SetCursor(CursorPos{5, 5});
  bios.SetMode(0x13);

  EXPECT_EQ(bios.GetMode().mode, 0x13);
  EXPECT_EQ(bios.GetMode().columns, 40);
  EXPECT_EQ(vga.Misc(), 0x63);
  EXPECT_TRUE(vga.Chain4());
  EXPECT_EQ(vga.PlaneWriteMask(), 0x0F);
  // Bit 7 of CRTC register 11h write-protects registers 0 to 7; the 8Eh expected next has it set.
  EXPECT_TRUE(vga.CrtcProtected());
  EXPECT_EQ(vga.Crtc(0x11), 0x8E);
  // 28h is 40 units of eight bytes in doubleword addressing, which makes 320 bytes a row.
  EXPECT_EQ(vga.Crtc(0x13), 0x28);
  EXPECT_EQ(vga.Crtc(0x14), 0x40);
  EXPECT_EQ(vga.Crtc(0x17), 0xA3);
  EXPECT_EQ(vga.Attr(0x10), 0x41);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.Attr(i), i);
  for (int plane = 0; plane < 4; ++plane) {
    for (int a = 0; a < Vga::kPlaneSize; ++a)
      ASSERT_EQ(vga.PlaneByte(plane, static_cast<uint16_t>(a)), 0);
  }
  EXPECT_EQ(vga.DacTable(), pc::Mode13DefaultPalette());
  EXPECT_EQ(bios.GetCursor().row, 0);
  EXPECT_EQ(bios.GetCursor().col, 0);
}

TEST_F(BiosTest, Mode13DefaultPaletteSpotValues) {
  struct Case {
    int index;
    DacEntry rgb;
  };
  // Channels run from 0 to 63. The picks cover the sixteen text colours, the grey ramp at 16 to
  // 31, the colour cycles from 32 on and the black entries at the end.
  const Case cases[] = {
      {0, {0, 0, 0}},      {1, {0, 0, 42}},     {2, {0, 42, 0}},     {6, {42, 21, 0}},
      {7, {42, 42, 42}},   {15, {63, 63, 63}},  {16, {0, 0, 0}},     {23, {24, 24, 24}},
      {31, {63, 63, 63}},  {32, {0, 0, 63}},    {36, {63, 0, 63}},   {40, {63, 0, 0}},
      {44, {63, 63, 0}},   {48, {0, 63, 0}},    {52, {0, 63, 63}},   {55, {0, 16, 63}},
      {141, {24, 28, 14}}, {142, {21, 28, 14}}, {145, {14, 28, 17}}, {147, {14, 28, 24}},
      {148, {14, 28, 28}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},    {255, {0, 0, 0}},
  };
  const auto& pal = pc::Mode13DefaultPalette();
  for (const Case& c : cases) EXPECT_EQ(pal[c.index], c.rgb) << "entry " << c.index;
}

TEST_F(BiosTest, TextModeLoadsTheEgaColoursAndBlanksTheBuffer) {
  // Starting from graphics makes the return to text replace registers and palette that differ, and
  // the stray Q must be blanked.
  bios.SetMode(0x13);
  vga.SetText(3, 4, pc::TextCell{'Q', 0x4F});
  bios.SetMode(0x03);
  EXPECT_EQ(vga.Misc(), 0x67);
  EXPECT_EQ(vga.Crtc(0x11), 0x8E);
  EXPECT_EQ(vga.Attr(0x10), 0x0C);
  // The index is six bits: the low three add 42 to blue, green and red, the high three add 21 in
  // the same order. 15 is 001111b, so all three get 42 and blue gets 21 more, which makes 63.
  EXPECT_EQ(vga.Dac(15), (DacEntry{42, 42, 63}));
  EXPECT_EQ(vga.Dac(0x3F), (DacEntry{63, 63, 63}));
  EXPECT_EQ(vga.Dac(0x14), (DacEntry{42, 21, 0}));  // brown, text colour 6
  EXPECT_EQ(vga.Dac(0x38), (DacEntry{21, 21, 21}));
  EXPECT_EQ(vga.Dac(64), (DacEntry{}));
  EXPECT_EQ(vga.Dac(255), (DacEntry{}));
  // Text colours reach the DAC through these registers: colour 8 selects entry 38h, the dark grey
  // checked above.
  const uint8_t expectedPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                       0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.Attr(i), expectedPalette[i]) << i;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      ASSERT_EQ(vga.Text(col, row).ch, ' ');
      ASSERT_EQ(vga.Text(col, row).attr, 0x07);
    }
  }
}

TEST_F(BiosTest, UnsupportedModeChangesNothing) {
  bios.SetMode(0x13);
  vga.WriteWindow(100, 5);
  // Taken after the write, so that an equal count later can only mean the refused mode touched
  // nothing that is counted.
  const uint64_t generation = vga.Generation();
  bios.SetMode(0x12);
  EXPECT_EQ(bios.GetMode().mode, 0x13);
  EXPECT_EQ(vga.ReadWindow(100), 5);
  EXPECT_EQ(vga.Generation(), generation);
}

TEST_F(BiosTest, FunctionalityQueryListsMode13UnlessTheAdapterLacksIt) {
  pc::FunctionalityInfo info;
  ASSERT_TRUE(bios.QueryFunctionality(info));
  EXPECT_EQ(info.supportedModes[0], 0xFF);
  // One bit per mode, eight to a byte: 13h is 19 = 2 * 8 + 3, hence byte 2, bit 3.
  EXPECT_NE(info.supportedModes[2] & 0x08, 0);  // mode 13h
  EXPECT_EQ(info.supportedModes[3], 0);
  bios.SetAnswersFunctionalityQuery(false);
  EXPECT_FALSE(bios.QueryFunctionality(info));
}

TEST_F(BiosTest, DacBlocksKeepSixBitsAndWrapAtTheLastRegister) {
  // Eighteen bytes are six entries, so a block from 253 fills 253, 254, 255 and then 0, 1 and 2.
  // The last three bytes, 205 to 207, land in entry 2 as 13, 14 and 15.
  std::vector<uint8_t> rgb(18);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(190 + i);
  rgb[1] = 200;
  // Kept to show that the cut to six bits is not made in the caller's buffer.
  const std::vector<uint8_t> original = rgb;
  bios.SetDacBlock(253, rgb);
  EXPECT_EQ(rgb, original);
  EXPECT_EQ(vga.Dac(253), (DacEntry{190 & 63, 8, 192 & 63}));
  EXPECT_EQ(vga.Dac(2), (DacEntry{205 & 63, 206 & 63, 207 & 63}));

  std::vector<uint8_t> back(18);
  bios.GetDacBlock(253, back);
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], original[i] & 63) << i;
}

TEST_F(BiosTest, TextScrollMovesTheWindowOnlyAndFillsWithTheAttribute) {
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col)
      vga.SetText(col, row, pc::TextCell{static_cast<uint8_t>('A' + row), 0x07});
  // One line up with fill attribute 1Eh, in rows 1 to 3 and columns 2 to 5. Row 1 therefore takes
  // C from row 2 in those four columns only, and row 3 is blanked there.
  bios.ScrollUp(1, 0x1E, 1, 2, 3, 5);
  EXPECT_EQ(TextRow(0, 0, 8), "AAAAAAAA");
  EXPECT_EQ(TextRow(1, 0, 8), "BBCCCCBB");
  EXPECT_EQ(TextRow(2, 0, 8), "CCDDDDCC");
  EXPECT_EQ(TextRow(3, 0, 8), "DD    DD");
  EXPECT_EQ(vga.Text(2, 3).attr, 0x1E);
  EXPECT_EQ(vga.Text(6, 3).attr, 0x07);
  EXPECT_EQ(TextRow(4, 0, 8), "EEEEEEEE");

  bios.ScrollUp(0, 0x70, 0, 0, 99, 99);  // 0 lines: the whole (clipped) window is blanked
  EXPECT_EQ(TextRow(24), std::string(80, ' '));
  EXPECT_EQ(vga.Text(79, 24).attr, 0x70);
}

TEST_F(BiosTest, GraphicsScrollMovesEightPixelRowsPerLineAndFillsWithTheColour) {
  bios.SetMode(0x13);
  vga.WriteWindow(8 * 320 + 17, 9);   // cell row 1
  vga.WriteWindow(7 * 320 + 17, 4);   // cell row 0, scrolled away
  vga.WriteWindow(8 * 320 + 300, 6);  // outside the window's columns
  // Columns 0 to 10 are pixels 0 to 87, so 87 is filled with colour 3 on the freed rows 192 to 199
  // and 88 is not. The 9 at (17, 8) moves up to (17, 0).
  bios.ScrollUp(1, 3, 0, 0, 24, 10);
  EXPECT_EQ(Pixel(17, 0), 9);
  EXPECT_EQ(Pixel(17, 7), 0);
  EXPECT_EQ(Pixel(17, 8), 0);
  EXPECT_EQ(Pixel(300, 8), 6);
  EXPECT_EQ(Pixel(0, 192), 3);
  EXPECT_EQ(Pixel(87, 199), 3);
  EXPECT_EQ(Pixel(88, 199), 0);

  bios.ScrollUp(0, 0, 0, 0, 24, 39);  // the walker's blanking scroll
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y), 0);
}

TEST_F(BiosTest, TextTeletypeKeepsAttributesHandlesControlsWrapsAndScrolls) {
  vga.SetText(0, 0, pc::TextCell{vga.Text(0, 0).ch, 0x1F});
  // The bell leaves no character and does not move the cursor, which stays at column 2 for the
  // backspaces that follow.
  Type("Hi\x07");
  EXPECT_EQ(TextRow(0, 0, 3), "Hi ");
  EXPECT_EQ(vga.Text(0, 0).attr, 0x1F);
  // Backspace moves without erasing: two of them return to column 0, J replaces H and the i
  // survives.
  Type("\b\bJ\r\nK");
  EXPECT_EQ(TextRow(0, 0, 2), "Ji");
  EXPECT_EQ(vga.Text(0, 1).ch, 'K');
  EXPECT_EQ(bios.GetCursor().row, 1);
  EXPECT_EQ(bios.GetCursor().col, 1);
  bios.SetCursor(CursorPos{0, 0});
  Type("\b");
  EXPECT_EQ(bios.GetCursor().col, 0);

  bios.SetCursor(CursorPos{3, 79});
  Type("xy");
  EXPECT_EQ(vga.Text(79, 3).ch, 'x');
  EXPECT_EQ(vga.Text(0, 4).ch, 'y');

  bios.SetCursor(CursorPos{24, 0});
  vga.SetText(5, 24, pc::TextCell{'z', 0x4E});
  // The line feed on the last row scrolls the screen but keeps the column, so the cursor ends at
  // column 4. The new row is filled with 07h, not with the 4Eh of the cell at column 5.
  Type("last\n");
  EXPECT_EQ(TextRow(23, 0, 6), "last z");
  EXPECT_EQ(vga.Text(5, 23).attr, 0x4E);
  EXPECT_EQ(TextRow(24), std::string(80, ' '));
  EXPECT_EQ(vga.Text(0, 24).attr, 0x07);
  EXPECT_EQ(TextRow(0, 0, 2), "K ");  // row 1 moved up
  EXPECT_EQ(bios.GetCursor().row, 24);
  EXPECT_EQ(bios.GetCursor().col, 4);
}

TEST_F(BiosTest, GraphicsTeletypeDrawsGlyphsInTheFortyColumnGrid) {
  bios.SetMode(0x13);
  // Fills the cell at column 3, row 2 (x 24 to 31, y 16 to 23), where the A is about to be drawn.
  for (int y = 16; y < 24; ++y)
    for (int x = 24; x < 32; ++x) vga.WriteWindow(static_cast<uint16_t>(y * 320 + x), 0xCC);
  bios.SetCursor(CursorPos{2, 3});
  Type("A", 14);
  ExpectGlyph(3, 2, 'A', 14);  // background pixels back to 0
  EXPECT_EQ(bios.GetCursor().col, 4);

  bios.SetCursor(CursorPos{2, 39});
  Type("BC", 5);
  ExpectGlyph(39, 2, 'B', 5);
  ExpectGlyph(0, 3, 'C', 5);

  bios.SetCursor(CursorPos{24, 38});
  Type("DEF", 7);  // F wraps past the last row: the picture moves up one cell row
  ExpectGlyph(38, 23, 'D', 7);
  ExpectGlyph(39, 23, 'E', 7);
  ExpectGlyph(0, 24, 'F', 7);
  // The A drawn in row 2 has moved up one row with the picture, which shows that just one scroll
  // took place.
  ExpectGlyph(3, 1, 'A', 14);
  EXPECT_EQ(bios.GetCursor().row, 24);
  EXPECT_EQ(bios.GetCursor().col, 1);
}

TEST_F(BiosTest, WriteCharAttrRunsOnWithoutMovingTheCursor) {
  bios.SetCursor(CursorPos{0, 78});
  // Three cells from column 78 are 78 and 79 of row 0, then column 0 of row 1.
  bios.WriteCharAttr('#', 0x2A, 3);
  EXPECT_EQ(vga.Text(78, 0).ch, '#');
  EXPECT_EQ(vga.Text(79, 0).attr, 0x2A);
  EXPECT_EQ(vga.Text(0, 1).ch, '#');
  EXPECT_EQ(vga.Text(1, 1).ch, ' ');
  EXPECT_EQ(bios.GetCursor().col, 78);

  bios.SetCursor(CursorPos{24, 79});
  bios.WriteCharAttr('$', 0x07, 5);  // what falls off the screen is dropped
  EXPECT_EQ(vga.Text(79, 24).ch, '$');
}

}  // namespace

namespace {

// The cursor's registers: start 0Ah, end 0Bh, location 0Eh (high) and 0Fh (low).
struct CursorRegisters {
  int start, end, location;
  friend bool operator==(const CursorRegisters&, const CursorRegisters&) = default;
};

CursorRegisters ReadCursorRegisters(const Vga& vga) {
  // The location counts cells, not bytes, and is split over two registers: 1360 is 05h and 50h, or
  // 5 * 256 + 80.
  return {vga.Crtc(0x0A), vga.Crtc(0x0B), vga.Crtc(0x0E) * 256 + vga.Crtc(0x0F)};
}

TEST_F(BiosTest, TheCursorLivesInTheCrtController) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*step)(VideoBios&);
    CursorRegisters expected;
  };
  const Case cases[] = {
      {"mode 03h: the underline at the home position",
       [](VideoBios& b) { b.SetMode(0x03); },
       {0x0D, 0x0E, 0}},
      {"AH=02h to row 17, column 0",
       [](VideoBios& b) {
         // 17 * 80 + 0 = 1360.
         b.SetCursor(CursorPos{17, 0});
       },
       {0x0D, 0x0E, 1360}},
      {"AH=02h clips to the screen",
       [](VideoBios& b) {
         // Clipped to row 24, column 79: 24 * 80 + 79 = 1999.
         b.SetCursor(CursorPos{30, 99});
       },
       {0x0D, 0x0E, 1999}},
      {"teletype: a character moves the cursor on",
       [](VideoBios& b) {
         b.SetCursor(CursorPos{2, 78});
         b.Teletype('a', 0);
       },
       {0x0D, 0x0E, 239}},
      {"teletype: wraps into the next row",
       [](VideoBios& b) {
         b.SetCursor(CursorPos{2, 79});
         b.Teletype('a', 0);
       },
       {0x0D, 0x0E, 240}},
      {"teletype: carriage return, then backspace at column 0",
       [](VideoBios& b) {
         // Row 4 starts at 4 * 80 = 320. The backspace there must not step back into row 3.
         b.SetCursor(CursorPos{4, 10});
         b.Teletype('\r', 0);
         b.Teletype('\b', 0);
       },
       {0x0D, 0x0E, 320}},
      {"teletype: line feed", [](VideoBios& b) { b.Teletype('\n', 0); }, {0x0D, 0x0E, 400}},
      {"AH=01h: a block", [](VideoBios& b) { b.SetCursorShape(0x00, 0x0F); }, {0x00, 0x0F, 400}},
      {"AH=01h: bit 5 of CH switches it off, CL keeps five bits",
       [](VideoBios& b) { b.SetCursorShape(0x2D, 0xEE); },
       {0x2D, 0x0E, 400}},
      {"mode 13h: 40 columns a row",
       [](VideoBios& b) {
         // 2 * 40 + 3 = 83. The mode set also replaces the shape left by the case before.
         b.SetMode(0x13);
         b.SetCursor(CursorPos{2, 3});
       },
       {0x00, 0x00, 83}},
  };
  // The steps share one adapter and run in table order, each from the state the last one left: the
  // line feed gives 400 only because the cursor was at 320. Adding or moving a case changes what
  // later ones expect.
  for (const Case& c : cases) {
    c.step(bios);
    EXPECT_EQ(ReadCursorRegisters(vga), c.expected) << c.what;
  }
}

}  // namespace
