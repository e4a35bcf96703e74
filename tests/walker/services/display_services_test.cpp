// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The display services on the PC's video BIOS and VGA.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/video_bios.h"
#include "tests/walker/walker_rig.h"
#include "walker/services/default_palette.h"

namespace walker::test {
namespace {

// Runs the drawing calls against the simulated video BIOS and VGA and judges them by what they
// leave behind: the 64,000 bytes of the window, the mode, the palette and the cursor. Most tests
// build a GraphicsRig, paint a pattern through PlotPixel, make one call and compare single pixels
// or a whole copy of the memory. A call that may fail runs inside ExitCodeOf, which gives the
// program's exit code, 5 for the refusals here, or -1 when the call simply returned. A refused
// call ends the program, so cases that expect one each get a new rig.
constexpr uint8_t kGraphicsMode = 0x13;

// A rig whose program starts in the 256-colour mode, so a fatal error's return to the start-up
// mode leaves the screen as the failing call left it.
class GraphicsRig : public WalkerRig {
 public:
  // SetMode has to come before MakeWalker, because the mode found then is the one a fatal error
  // goes back to. In the other order a refused call would switch to text and the memory could no
  // longer be compared.
  GraphicsRig() {
    machine().bios().SetMode(kGraphicsMode);
    MakeWalker();
  }
  DisplayServices& display() { return services().display; }
  // Rows follow one another 320 bytes apart, so (319, 199) is byte 199 * 320 + 319 = 63999. The
  // coordinates are not checked: an x of 320 would read the first pixel of the next row.
  uint8_t Byte(int x, int y) {
    return machine().vga().ReadWindow(static_cast<uint16_t>(y * 320 + x));
  }
  // Returns a copy, so a result taken before a call stays as it was while the call draws.
  std::vector<uint8_t> Memory() {
    std::vector<uint8_t> bytes(64000);
    for (int i = 0; i < 64000; ++i)
      bytes[static_cast<size_t>(i)] = machine().vga().ReadWindow(static_cast<uint16_t>(i));
    return bytes;
  }
  // A pattern in which neighbouring pixels differ.
  static uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13 + 1); }
  // Both corners are included. The pattern is drawn with PlotPixel itself, so the block tests
  // depend on that call working.
  void PaintPattern(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        display().PlotPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), PatternAt(x, y));
      }
    }
  }
};

// Pixels start at byte 4, after the two header words: the width in bits and the number of rows.
// The block must hold at least 4 + count bytes.
std::vector<uint8_t> BlockBytes(const TileBlock& block, size_t count) {
  std::vector<uint8_t> bytes;
  for (size_t i = 4; i < 4 + count; ++i) bytes.push_back(BlockByte(block, i));
  return bytes;
}

TEST(DisplayServices, EnterGraphicsModeSetsTheModeBlankAndTheDefaultPalette) {
  WalkerRig rig;
  rig.MakeWalker();
  // Moved away from the origin first, so that the zeros checked below can only come from the mode
  // change.
  rig.machine().bios().SetCursor({7, 9});
  rig.services().display.EnterGraphicsMode();
  EXPECT_EQ(rig.machine().bios().GetMode().mode, kGraphicsMode);
  const std::vector<uint8_t>& screen = rig.Screen();
  ASSERT_EQ(screen.size(), 64000u);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), 64000);
  EXPECT_EQ(rig.machine().vga().DacTable(), DefaultPalette());
  EXPECT_EQ(rig.machine().bios().GetCursor().row, 0);
  EXPECT_EQ(rig.machine().bios().GetCursor().col, 0);
}

// The service layer's copy is the video BIOS's palette of the mode, whose values the BIOS's tests
// (tests/pc) pin; four entries that those do not look at are pinned here.
TEST(DisplayServices, DefaultPaletteIsTheBiosPaletteOfTheMode) {
  const auto& palette = DefaultPalette();
  EXPECT_EQ(palette, pc::Mode13DefaultPalette());
  struct Spot {
    int index;
    pc::DacEntry rgb;
  };
  const Spot spots[] = {
      {8, {21, 21, 21}}, {56, {31, 31, 63}}, {104, {0, 0, 28}}, {200, {8, 8, 16}}};
  for (const Spot& s : spots) EXPECT_EQ(palette[static_cast<size_t>(s.index)], s.rgb) << s.index;
}

// The palette entry and the pixel are marks that setting the mode again would wipe. Both surviving
// shows that the call leaves the hardware alone when the mode is already right.
TEST(DisplayServices, EnterGraphicsModeInThatModeAlreadyChangesNothing) {
  WalkerRig rig;
  rig.machine().bios().SetMode(kGraphicsMode);
  rig.machine().vga().SetDac(7, {1, 2, 3});
  rig.machine().vga().WriteWindow(100, 9);
  rig.MakeWalker();
  rig.services().display.EnterGraphicsMode();
  EXPECT_EQ(rig.machine().vga().Dac(7), (pc::DacEntry{1, 2, 3}));
  EXPECT_EQ(rig.machine().vga().ReadWindow(100), 9);
}

TEST(DisplayServices, AnAdapterWithoutTheQueryRefusesTheMode) {
  WalkerRig rig;
  rig.machine().bios().SetAnswersFunctionalityQuery(false);
  rig.MakeWalker();
  EXPECT_EQ(ExitCodeOf([&] { rig.services().display.EnterGraphicsMode(); }), 5);
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  EXPECT_NE(rig.Stdout().find("Illegal function call"), std::string::npos);
}

TEST(DisplayServices, PlotPixelClipsAndKeepsTheLowByte) {
  struct Case {
    int16_t x, y, colour;
    int offset;  // -1: nothing changes
    uint8_t stored;
  };
  // The offset is y * 320 + x, and a colour keeps its low byte: 300 - 256 = 44, and -1 becomes
  // 255. A point off the screen is dropped without an error. For (320, 0) this matters most, since
  // the plain formula would give 320, which is pixel (0, 1).
  const Case cases[] = {
      {0, 0, 5, 0, 5},           {319, 199, 9, 63999, 9}, {17, 3, 300, 3 * 320 + 17, 44},
      {1, 1, -1, 321, 255},      {2, 1, 256, 322, 0},     {320, 0, 5, -1, 0},
      {-1, 5, 5, -1, 0},         {0, 200, 5, -1, 0},      {0, -1, 5, -1, 0},
      {-32768, 32767, 5, -1, 0},
  };
  for (const Case& c : cases) {
    GraphicsRig rig;
    const std::vector<uint8_t> before = rig.Memory();
    rig.display().PlotPixel(c.x, c.y, c.colour);
    std::vector<uint8_t> expected = before;
    // Comparing all of the memory, not just the one pixel, also catches a stray write elsewhere.
    if (c.offset >= 0) expected[static_cast<size_t>(c.offset)] = c.stored;
    EXPECT_EQ(rig.Memory(), expected) << c.x << ", " << c.y << " colour " << c.colour;
  }
}

TEST(DisplayServices, DrawingInATextModeIsIllegal) {
  // A valid header for 15 by 15 pixels, so that the text mode is the only reason left for a
  // refusal.
  TileBlock block{120, 15};
  const std::vector<std::function<void(DisplayServices&)>> calls = {
      [](DisplayServices& d) { d.PlotPixel(0, 0, 1); },
      [&](DisplayServices& d) { d.CaptureBlock(0, 0, 14, 14, block); },
      [&](DisplayServices& d) { d.DrawBlock(0, 0, block, BlockAction::kReplace); },
  };
  for (const auto& call : calls) {
    WalkerRig rig;
    rig.MakeWalker();
    EXPECT_EQ(ExitCodeOf([&] { call(rig.services().display); }), 5);
    EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  }
}

TEST(DisplayServices, CaptureBlockTakesCornersInAnyOrder) {
  GraphicsRig rig;
  rig.PaintPattern(11, 11, 25, 25);
  // The same square named from each pair of opposite corners; all four must give the same block,
  // stored from the top left, row by row.
  const int corners[][4] = {{11, 11, 25, 25}, {25, 25, 11, 11}, {11, 25, 25, 11}, {25, 11, 11, 25}};
  std::vector<uint8_t> expectedPixels;
  for (int y = 11; y <= 25; ++y) {
    for (int x = 11; x <= 25; ++x) expectedPixels.push_back(GraphicsRig::PatternAt(x, y));
  }
  const std::vector<uint8_t> screenBefore = rig.Memory();
  for (const auto& c : corners) {
    TileBlock block;
    block.fill(0x5A5A);
    rig.display().CaptureBlock(static_cast<int16_t>(c[0]), static_cast<int16_t>(c[1]),
                               static_cast<int16_t>(c[2]), static_cast<int16_t>(c[3]), block);
    // The width is held in bits: 15 pixels of 8 bits make 120. The height is a plain count of
    // rows.
    EXPECT_EQ(block[0], 120);
    EXPECT_EQ(block[1], 15);
    EXPECT_EQ(BlockBytes(block, 225), expectedPixels);
    // Bytes 229 to 233 are not the block's.
    EXPECT_EQ(BlockByte(block, 229), 0x5A);
    // The block takes 4 + 15 * 15 = 229 bytes, so its last pixel, byte 228, is the low half of
    // word 114. Words 115 and 116 are the first that lie wholly beyond it.
    EXPECT_EQ(block[115], 0x5A5A);
    EXPECT_EQ(block[116], 0x5A5A);
  }
  EXPECT_EQ(rig.Memory(), screenBefore);
}

TEST(DisplayServices, CaptureBlockNeedsRoomFromTheFirstWord) {
  // The block needs 229 bytes: 114 words hold 228, one too few, and 115 hold 230, leaving one byte
  // over.
  for (const size_t words : {114u, 115u}) {
    GraphicsRig rig;
    rig.PaintPattern(0, 0, 14, 14);
    std::vector<int16_t> buffer(words, 0x1111);
    const int code = ExitCodeOf([&] { rig.display().CaptureBlock(0, 0, 14, 14, buffer); });
    if (words == 114) {
      EXPECT_EQ(code, 5);
      // The room has to be checked before the header is stored, or the first two words would
      // already have changed.
      EXPECT_EQ(buffer, std::vector<int16_t>(114, 0x1111)) << "nothing is written";
    } else {
      EXPECT_EQ(code, -1);
      EXPECT_EQ(buffer[0], 120);
      EXPECT_EQ(BlockByte(buffer, 228), GraphicsRig::PatternAt(14, 14));
      // The spare high byte of the last word keeps its filling, so the capture stops at the exact
      // byte and does not round up to a word.
      EXPECT_EQ(BlockByte(buffer, 229), 0x11);
    }
  }
}

TEST(DisplayServices, CaptureBlockOffTheScreenIsRefused) {
  // Each rectangle passes one edge by a single pixel: left, top, right, bottom. Unlike PlotPixel,
  // a capture is not clipped but refused as a whole.
  const int corners[][4] = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {310, 0, 320, 5}, {0, 190, 5, 200}};
  for (const auto& c : corners) {
    GraphicsRig rig;
    TileBlock block{};
    EXPECT_EQ(ExitCodeOf([&] {
                rig.display().CaptureBlock(static_cast<int16_t>(c[0]), static_cast<int16_t>(c[1]),
                                           static_cast<int16_t>(c[2]), static_cast<int16_t>(c[3]),
                                           block);
              }),
              5);
    EXPECT_EQ(block, TileBlock{});
  }
}

TEST(DisplayServices, DrawBlockMustFitTheScreen) {
  struct Case {
    int16_t x, y;
    bool fits;
  };
  // A 15-pixel block at 305 ends at column 319, and at 185 it ends at row 199, the last of each.
  // The extreme values guard the sum: 32767 + 14 kept in 16 bits would wrap to -32755 and seem to
  // fit.
  const Case cases[] = {{0, 0, true},   {305, 185, true}, {306, 185, false}, {305, 186, false},
                        {-1, 0, false}, {0, -1, false},   {32767, 0, false}, {0, -32768, false}};
  for (const Case& c : cases) {
    GraphicsRig rig;
    TileBlock block{120, 15};
    // Each pixel holds its own byte index, so the first must show 4 and the last, 4 + 14 * 15 +
    // 14, must show 228.
    for (size_t i = 4; i < 229; ++i) SetBlockByte(block, i, static_cast<uint8_t>(i));
    const std::vector<uint8_t> before = rig.Memory();
    const int code =
        ExitCodeOf([&] { rig.display().DrawBlock(c.x, c.y, block, BlockAction::kReplace); });
    if (!c.fits) {
      EXPECT_EQ(code, 5) << c.x << ", " << c.y;
      EXPECT_EQ(rig.Memory(), before) << "nothing is drawn";
      continue;
    }
    EXPECT_EQ(code, -1);
    EXPECT_EQ(rig.Byte(c.x, c.y), 4);
    EXPECT_EQ(rig.Byte(c.x + 14, c.y + 14), 228);
    if (c.x == 305) {
      EXPECT_EQ(rig.machine().vga().ReadWindow(63999), 228) << "the last pixel";
    }
  }
}

TEST(DisplayServices, DrawBlockActions) {
  struct Case {
    BlockAction action;
    uint8_t screen, block, result;
  };
  // With 0Ch on the screen and 0Ah in the block, OR gives 0Eh, AND 08h and exclusive OR 06h.
  // Complement and replace ignore the screen, hence two different screen values for each: 255 - 5
  // = 250 both times.
  const Case cases[] = {
      {BlockAction::kOr, 0x0C, 0x0A, 0x0E},          {BlockAction::kAnd, 0x0C, 0x0A, 0x08},
      {BlockAction::kComplement, 0x77, 5, 250},      {BlockAction::kComplement, 0, 5, 250},
      {BlockAction::kReplace, 0x77, 0, 0},           {BlockAction::kReplace, 0, 141, 141},
      {BlockAction::kExclusiveOr, 0x0C, 0x0A, 0x06}, {BlockAction::kExclusiveOr, 0x9D, 0x9D, 0},
  };
  for (const Case& c : cases) {
    GraphicsRig rig;
    for (int y = 40; y < 43; ++y) {
      for (int x = 50; x < 54; ++x)
        rig.display().PlotPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), c.screen);
    }
    // A 2 by 2 block drawn into the middle of the 4 by 3 patch.
    TileBlock block{16, 2};
    for (size_t i = 4; i < 8; ++i) SetBlockByte(block, i, c.block);
    rig.display().DrawBlock(51, 40, block, c.action);
    for (int y = 40; y < 43; ++y) {
      for (int x = 50; x < 54; ++x) {
        // The block covers columns 51 and 52 of rows 40 and 41. The rest of the patch must keep
        // its colour, which shows a width or height that is off by one.
        const bool covered = x >= 51 && x <= 52 && y <= 41;
        EXPECT_EQ(rig.Byte(x, y), covered ? c.result : c.screen)
            << "action " << static_cast<int>(c.action) << " at " << x << ", " << y;
      }
    }
  }
}

TEST(DisplayServices, ExclusiveOrOfACaptureWipesItAndReplaceRestoresIt) {
  GraphicsRig rig;
  rig.PaintPattern(11, 11, 25, 25);
  TileBlock block{};
  rig.display().CaptureBlock(11, 11, 25, 25, block);
  // A value combined with itself by exclusive OR is 0, and the rest of the screen was blank, so
  // all 64,000 bytes must now be 0.
  rig.display().DrawBlock(11, 11, block, BlockAction::kExclusiveOr);
  const std::vector<uint8_t> memory = rig.Memory();
  EXPECT_EQ(std::count(memory.begin(), memory.end(), 0), 64000);
  // Drawn at another place, from the same block, to show that the wipe changed the screen and not
  // the captured pixels.
  rig.display().DrawBlock(100, 50, block, BlockAction::kReplace);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x)
      EXPECT_EQ(rig.Byte(100 + x, 50 + y), GraphicsRig::PatternAt(11 + x, 11 + y));
  }
}

TEST(DisplayServices, DrawBlockRefusesWhatItCannotDrawSafely) {
  struct Case {
    const char* what;
    std::vector<int16_t> buffer;
    int16_t action;
  };
  // A complete, drawable block. The two action cases use it unchanged, so only the action can
  // cause their refusal; the short buffer is the same block cut to 228 bytes.
  std::vector<int16_t> full(117, 0x0101);
  full[0] = 120;
  full[1] = 15;
  std::vector<int16_t> shortBuffer = full;
  shortBuffer.resize(114);  // the header asks for 229 bytes
  const Case cases[] = {
      {"an action below 0", full, -1},
      {"an action above 4", full, 5},
      {"a header beyond the buffer", shortBuffer, 3},
      {"no header", {}, 3},
      {"a negative width word", {-8, 1, 0}, 3},
  };
  for (const Case& c : cases) {
    GraphicsRig rig;
    const std::vector<uint8_t> before = rig.Memory();
    EXPECT_EQ(ExitCodeOf([&] {
                rig.display().DrawBlock(10, 10, c.buffer, static_cast<BlockAction>(c.action));
              }),
              5)
        << c.what;
    // All the checks must come before the first pixel is drawn, so a refusal leaves no partial
    // block.
    EXPECT_EQ(rig.Memory(), before) << c.what;
  }
}

TEST(DisplayServices, ClearScreenBlanksEverythingAndHomesTheTextPosition) {
  GraphicsRig rig;
  rig.PaintPattern(0, 0, 319, 199);
  // The cursor starts away from the origin so that the return to row 0, column 0 can be seen.
  rig.machine().bios().SetCursor({12, 20});
  rig.display().ClearScreen();
  const std::vector<uint8_t> memory = rig.Memory();
  EXPECT_EQ(std::count(memory.begin(), memory.end(), 0), 64000);
  EXPECT_EQ(rig.machine().bios().GetCursor().row, 0);
  EXPECT_EQ(rig.machine().bios().GetCursor().col, 0);
}

}  // namespace
}  // namespace walker::test
