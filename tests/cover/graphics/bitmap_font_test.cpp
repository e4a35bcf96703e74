// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 7x7 font: loading FONT7X7.DAT, and where the text operations put their pixels. The ways
// the file can fail are rows of the DataFileFault table (tests/cover/data_file_faults_test.cpp).
#include "cover/graphics/bitmap_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "cover/graphics/mode_x.h"
#include "pc/dos_seams.h"
#include "tests/cover/cover_test_support.h"
#include "tests/support/program_end.h"
#include "tests/support/vga_reads.h"

namespace {

using cover::test::MachineSetup;
using ::test::NonZeroPlaneBytes;
using ::test::PlanePixel;

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  int count = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "x " << b.left << ".." << b.right << " y " << b.top << ".." << b.bottom << " ("
            << b.count << " pixels)";
}

// Where the screen holds colour.
Box BoxOf(host::Machine& machine, uint8_t colour) {
  Box box;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (PlanePixel(machine.vga(), x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

// A machine in the unchained mode with the font of the given bytes loaded.
class FontTest : public ::testing::Test {
 protected:
  void Load(std::vector<uint8_t> fontBytes) {
    MachineSetup setup;
    setup.withFont = false;
    machine_ = cover::test::MakeMachine(setup);
    pc::DosSeams(machine_->dos()).AddMemoryFile("FONT7X7.DAT", std::move(fontBytes));
    modeX_ = std::make_unique<cover::ModeX>(*machine_);
    font_ = std::make_unique<cover::BitmapFont>(*machine_, *modeX_);
    font_->LoadFont();
    modeX_->EnterModeX();
  }

  // LoadFont on a fresh machine; the exit code when it stops the program, -1 otherwise.
  int LoadExit(const std::vector<uint8_t>* fontBytes,
               const std::vector<pc::DosFault>& faults = {}) {
    MachineSetup setup;
    setup.withFont = false;
    machine_ = cover::test::MakeMachine(setup);
    if (fontBytes) pc::DosSeams(machine_->dos()).AddMemoryFile("FONT7X7.DAT", *fontBytes);
    for (const pc::DosFault& fault : faults) pc::DosSeams(machine_->dos()).InjectFault(fault);
    modeX_ = std::make_unique<cover::ModeX>(*machine_);
    font_ = std::make_unique<cover::BitmapFont>(*machine_, *modeX_);
    return ::test::ExitCodeOf([this] {
      machine_->console().Init();
      font_->LoadFont();
    });
  }

  std::unique_ptr<host::Machine> machine_;
  std::unique_ptr<cover::ModeX> modeX_;
  std::unique_ptr<cover::BitmapFont> font_;
};

TEST_F(FontTest, TableHoldsRowsOf97EntriesForCodes30To126) {
  const std::vector<uint8_t> file = cover::test::TestFont();
  Load(file);
  const std::vector<uint8_t>& table = font_->FontTable();
  ASSERT_EQ(table.size(), 679u);
  for (int row = 0; row < 7; ++row) {
    for (int code = 30; code <= 126; ++code) {
      const uint8_t expected = code < 33 ? 0 : cover::test::FontByte(file, row, code);
      ASSERT_EQ(table[static_cast<size_t>(row * 97 + code - 30)], expected)
          << "row " << row << " code " << code;
    }
  }
}

TEST_F(FontTest, OneReadPerByteAndNothingReadPast658) {
  std::vector<uint8_t> longer = cover::test::TestFont();
  longer.resize(1000, 0x55);
  // A 659th read would stop the program with the injected error.
  EXPECT_EQ(LoadExit(&longer, {{pc::FileOp::kRead, 659, pc::doserr::kReadFault}}), -1);
  std::vector<uint8_t> exact = cover::test::TestFont();
  EXPECT_EQ(LoadExit(&exact), -1);
  const std::vector<uint8_t> loadedExact = font_->FontTable();
  EXPECT_EQ(LoadExit(&longer), -1);
  EXPECT_EQ(font_->FontTable(), loadedExact);
  // The 658th read is the last byte: failing it stops the load with that DOS error.
  EXPECT_EQ(LoadExit(&exact, {{pc::FileOp::kRead, 658, pc::doserr::kReadFault}}), 30);
}

TEST_F(FontTest, GlyphCellsAtScale1And4) {
  Load(cover::test::BlockFont());
  font_->DrawPlainText(1, 10, 20, "AB", 0, 9);
  // Columns 10..16 and 18..24, rows 14..20; column 17 (bit 0 of each byte) stays empty.
  EXPECT_EQ(BoxOf(*machine_, 9), (Box{10, 14, 24, 20, 2 * 49}));
  for (int y = 14; y <= 20; ++y) EXPECT_EQ(PlanePixel(machine_->vga(), 17, y), 0);

  modeX_->EnterModeX();
  font_->DrawPlainText(4, 40, 100, "AB", 0, 9);
  EXPECT_EQ(BoxOf(*machine_, 9), (Box{40, 73, 32 + 40 + 27, 100, 2 * 28 * 28}));
  for (int y = 73; y <= 100; ++y) {
    for (int x = 68; x < 72; ++x) EXPECT_EQ(PlanePixel(machine_->vga(), x, y), 0);
  }
}

TEST_F(FontTest, GlyphBitsMapToColumnsAndScaledSquares) {
  std::vector<uint8_t> file(658, 0);
  // '!' : row 0 only the leftmost column, row 6 only the seventh (bit 1).
  file[0 * 94 + 0] = 0x80;
  file[6 * 94 + 0] = 0x02;
  Load(file);
  font_->DrawPlainText(3, 100, 120, "!", 0, 7);
  // At scale 3 the glyph covers rows 100..120; each bit is a 3x3 square.
  EXPECT_EQ(BoxOf(*machine_, 7), (Box{100, 100, 120, 120, 18}));
  EXPECT_EQ(PlanePixel(machine_->vga(), 102, 102), 7);
  EXPECT_EQ(PlanePixel(machine_->vga(), 103, 102), 0);
  EXPECT_EQ(PlanePixel(machine_->vga(), 118, 118), 7);
  EXPECT_EQ(PlanePixel(machine_->vga(), 118, 117), 0);
}

TEST_F(FontTest, LowerCaseFoldsToCapitalsAnd96To123Only) {
  Load(cover::test::TestFont());
  // The displayed page after drawing text on a fresh screen.
  auto draw = [&](std::string_view text) {
    modeX_->EnterModeX();
    font_->DrawText(2, 5, 60, text, 0, 15, 4);
    std::vector<uint8_t> page;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) page.push_back(PlanePixel(machine_->vga(), x, y));
    }
    return page;
  };
  EXPECT_EQ(draw("hello, world {`}"), draw("HELLO, WORLD [@}"));
  EXPECT_EQ(draw("az"), draw("AZ"));
  // 124 to 126 keep their own glyphs, unlike 92 to 94 below them.
  EXPECT_NE(draw("|"), draw("\\"));
  EXPECT_NE(draw("}"), draw("]"));
  EXPECT_NE(draw("~"), draw("^"));
}

TEST_F(FontTest, SpacesAndCharactersWithoutGlyphAdvanceAndDrawNothing) {
  Load(cover::test::BlockFont());
  font_->DrawPlainText(1, 10, 20, "", 0, 9);
  EXPECT_EQ(NonZeroPlaneBytes(machine_->vga()), 0);
  // Space, 31, 127 and 200 have no glyph: only the A at the fifth cell appears.
  font_->DrawPlainText(1, 10, 20, std::string(" \x1F\x7F\xC8") + "A", 0, 9);
  EXPECT_EQ(BoxOf(*machine_, 9), (Box{42, 14, 48, 20, 49}));
}

TEST_F(FontTest, CentredTextAndItsShadow) {
  Load(cover::test::BlockFont());
  modeX_->FillRectX(0, 0, 320, 240, 0, 1);
  const std::string text(32, 'A');
  font_->DrawTextCentred(1, 100, text, 0, 15, 0);
  // Text from x 31 (159 - 4 * 32) at y 100, its shadow from x 30 at y 101.
  EXPECT_EQ(BoxOf(*machine_, 15), (Box{31, 94, 31 + 31 * 8 + 6, 100, 32 * 49}));
  const Box shadow = BoxOf(*machine_, 0);
  EXPECT_EQ(shadow.left, 30);
  EXPECT_EQ(shadow.top, 95);
  EXPECT_EQ(shadow.bottom, 101);
  EXPECT_EQ(shadow.right, 30 + 31 * 8 + 6);

  modeX_->FillRectX(0, 0, 320, 240, 0, 1);
  font_->DrawPlainTextCentred(2, 50, "AB", 0, 15);  // 159 - 4 * 2 * 2 = 143
  EXPECT_EQ(BoxOf(*machine_, 15), (Box{143, 37, 143 + 16 + 13, 50, 2 * 196}));
}

TEST_F(FontTest, ShadowOfTheSameColourThickensTheGlyph) {
  Load(cover::test::BlockFont());
  font_->DrawText(1, 10, 20, "A", 0, 12, 12);
  // The glyph and a copy one pixel left and one down: 49 + 49 - 36 pixels.
  EXPECT_EQ(BoxOf(*machine_, 12), (Box{9, 14, 16, 21, 62}));
  EXPECT_EQ(PlanePixel(machine_->vga(), 9, 14), 0);
  EXPECT_EQ(PlanePixel(machine_->vga(), 16, 21), 0);
}

TEST_F(FontTest, TextOffTheScreenIsClipped) {
  Load(cover::test::BlockFont());
  // Starts 5 columns left of the screen and reaches 3 rows above it: 2x4 + 7x4 pixels remain.
  font_->DrawPlainText(1, -5, 3, "AB", 0, 9);
  EXPECT_EQ(BoxOf(*machine_, 9), (Box{0, 0, 9, 3, 2 * 4 + 7 * 4}));
  EXPECT_EQ(NonZeroPlaneBytes(machine_->vga()), 36);

  // A date word of 126 characters: the cover's longest, drawn from x 306 - 8 * 131.
  modeX_->EnterModeX();
  const std::string date = std::string(126, 'W') + " 1994";
  font_->DrawText(1, static_cast<int16_t>(306 - 8 * 131), 15, date, 0, 15, 0);
  const Box box = BoxOf(*machine_, 15);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 304);
  EXPECT_EQ(box.bottom, 15);
  // Nothing outside the displayed page, nor below row 16.
  int outside = 0;
  for (int plane = 0; plane < 4; ++plane) {
    for (int offset = 80 * 17; offset < 65536; ++offset) {
      if (machine_->vga().PlaneByte(plane, static_cast<uint16_t>(offset)) != 0) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
}

}  // namespace
