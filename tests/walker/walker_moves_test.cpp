// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker's start-up, its key loop and its moves, on the screen and in its state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/walker/expected_screen.h"
#include "tests/walker/walker_rig.h"
#include "walker/embedded_data.h"

namespace walker::test {
namespace {

// A pixel inside the window that every redraw repaints; a move that draws nothing leaves it.
constexpr int kMarkX = 16, kMarkY = 16;
// Redrawn takes any other value as a repaint, so the check holds only while no picture or
// background puts colour 0xEE at this pixel.
constexpr uint8_t kMark = 0xEE;

// Writes straight to video memory at 16 * 320 + 16 = 5136, so the walker's own state is untouched.
// It spoils one pixel, so compare the whole screen before marking, or after a redraw has covered
// the mark.
void Mark(WalkerRig& rig) {
  rig.machine().vga().WriteWindow(kMarkY * 320 + kMarkX, kMark);
}
bool Redrawn(WalkerRig& rig) {
  return rig.Pixel(kMarkX, kMarkY) != kMark;
}

// The pixels start at byte 4 of a captured block; what lies before them is checked apart from the
// picture.
Picture PictureIn(const TileBlock& block) {
  Picture p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = BlockByte(block, 4 + i);
  return p;
}

// The window shows 11 cells each way with the figure in the middle: 15 - 5 = 10 to 15 + 5 = 20.
// The figure's view position is 6, and 6 * 15 pixels gives the 90.
TEST(Walker, StartUpShowsMapColumnsAndRows10To20WithTheFigureAt90) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x13);
  EXPECT_EQ(w.mapWidth, 30);
  EXPECT_EQ(w.mapHeight, 30);
  EXPECT_EQ(w.playerCol, 15);
  EXPECT_EQ(w.playerRow, 15);
  EXPECT_EQ(w.centreCol, 6);
  EXPECT_EQ(w.centreRow, 6);
  EXPECT_EQ(rig.Screen(), ExpectedScreen(15, 15));
  EXPECT_TRUE(rig.Stdout().empty());
}

// One array serves two purposes: tile is indexed by map cell, while x and y are indexed by view
// position and hold its pixel place.
TEST(Walker, TheMapAndTheViewPositionsInTileMap) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  EXPECT_EQ(w.tileMap.LastCol(), 30);
  EXPECT_EQ(w.tileMap.LastRow(), 30);
  for (int r = 1; r <= 30; ++r) {
    for (int c = 1; c <= 30; ++c)
      ASSERT_EQ(w.tileMap.At(c, r).tile, ExpectedTile(c, r)) << c << ", " << r;
  }
  // Literal values, so these four cells are pinned down without relying on ExpectedTile.
  EXPECT_EQ(w.tileMap.At(5, 5).tile, 2);
  EXPECT_EQ(w.tileMap.At(15, 15).tile, 1);
  EXPECT_EQ(w.tileMap.At(6, 7).tile, 2);
  EXPECT_EQ(w.tileMap.At(1, 1).tile, 0);
  for (int a = 0; a <= 30; ++a) {
    for (int b = 0; b <= 30; ++b) {
      // Only view positions 1 to 11 get coordinates: At(6, 3) holds 90, 45, while At(12, 3) holds
      // 0, 0 because one index is outside the view.
      const bool view = a >= 1 && a <= 11 && b >= 1 && b <= 11;
      EXPECT_EQ(w.tileMap.At(a, b).x, view ? 15 * a : 0) << a << ", " << b;
      EXPECT_EQ(w.tileMap.At(a, b).y, view ? 15 * b : 0) << a << ", " << b;
    }
  }
  // Column 0 and row 0 are never written.
  for (int i = 0; i <= 30; ++i) {
    EXPECT_EQ(w.tileMap.At(0, i).tile, 0);
    EXPECT_EQ(w.tileMap.At(i, 0).tile, 0);
  }
}

TEST(Walker, TheFourPicturesAreCapturedExactly) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  for (const TileBlock* block : {&w.tileBlock0, &w.tileBlock1, &w.tileBlock2, &w.playerBlock}) {
    EXPECT_EQ((*block)[0], 120);
    EXPECT_EQ((*block)[1], 15);
  }
  EXPECT_EQ(PictureIn(w.tileBlock0), Picture{});
  EXPECT_EQ(PictureIn(w.tileBlock1), FloorPicture());
  EXPECT_EQ(PictureIn(w.tileBlock2), TreePicture());
  EXPECT_EQ(PictureIn(w.playerBlock), FigurePicture());
}

// Runs the picture building without StartUp, whose first window would otherwise cover anything
// left behind. The count must reach 320 * 200 = 64000, that is, every pixel.
TEST(Walker, BuildTilePicturesLeavesTheScreenBlank) {
  WalkerRig rig;
  Walker& w = rig.MakeWalker();
  w.services.display.EnterGraphicsMode();
  w.services.display.ClearScreen();
  w.BuildTilePictures();
  const std::vector<uint8_t>& screen = rig.Screen();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), 64000);
}

struct MoveCase {
  const char* key;
  int steps;  // moves taken before the next press is blocked by a wall
  int dCol, dRow;
};

// The capitals move like the arrows because the walker keeps only the last character of a key's
// text, and the arrows' scan codes 48h, 4Bh, 4Dh and 50h are the codes of H, K, M and P.
TEST(Walker, MovesFromTheStartCellUntilAWallBlocks) {
  const MoveCase cases[] = {
      {"down", 0, 0, 1},    {"up", 9, 0, -1},     {"left", 9, -1, 0},  {"right", 9, 1, 0},
      {"char:H", 9, 0, -1}, {"char:K", 9, -1, 0}, {"char:M", 9, 1, 0}, {"char:P", 0, 0, 1},
  };
  for (const MoveCase& c : cases) {
    WalkerRig rig;
    Walker& w = rig.StartedWalker();
    // Nine steps lead from 15 to 6 or to 24. With steps at 0, as for down, the loop is skipped and
    // the first press is already the blocked one.
    for (int i = 1; i <= c.steps; ++i) {
      rig.Type(c.key);
      w.KeyLoopRound();
      ASSERT_EQ(w.playerCol, 15 + c.dCol * i) << c.key << " press " << i;
      ASSERT_EQ(w.playerRow, 15 + c.dRow * i) << c.key << " press " << i;
      ASSERT_EQ(rig.Screen(), ExpectedScreen(w.playerCol, w.playerRow)) << c.key << " press " << i;
    }
    // The next press meets the wall (or block): no move, and nothing is drawn.
    Mark(rig);
    rig.Type(c.key);
    w.KeyLoopRound();
    EXPECT_EQ(w.playerCol, 15 + c.dCol * c.steps) << c.key;
    EXPECT_EQ(w.playerRow, 15 + c.dRow * c.steps) << c.key;
    EXPECT_FALSE(Redrawn(rig)) << c.key << ": a blocked move draws nothing";
  }
}

// One mark serves all eight keys, since none of them may repaint it. Lower-case h and k are here
// because only the capitals share the arrows' codes.
TEST(Walker, KeysWithoutAMoveDoNothing) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  Mark(rig);
  for (const char* key :
       {"char:h", "space", "char:k", "enter", "f1", "home", "ctrl-up", "char:1"}) {
    rig.Type(key);
    w.KeyLoopRound();
    EXPECT_EQ(w.playerCol, 15) << key;
    EXPECT_EQ(w.playerRow, 15) << key;
    EXPECT_FALSE(Redrawn(rig)) << key;
  }
  EXPECT_EQ(w.keyText, "1") << "the last key text, cut to its last character";
}

TEST(Walker, EscapeEndsWithCodeZeroInTheStartUpMode) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  rig.Type("up");
  rig.Type("esc");
  rig.Type("up");
  // The loop has no exit of its own; it ends only when Escape ends the program, which ExitCodeOf
  // turns into the exit code.
  EXPECT_EQ(ExitCodeOf([&] {
              for (;;) w.KeyLoopRound();
            }),
            0);
  EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03);
  EXPECT_EQ(w.playerRow, 14) << "the keys before Escape were taken";
  EXPECT_EQ(rig.machine().keyboard().Count(), 1) << "keys after Escape stay in the buffer";
}

// Data lines 1902 to 1933 with the given texts, followed by the shipped pictures.
std::vector<uint8_t> StoreWithMapLines(const std::vector<std::string>& texts) {
  std::vector<DataLine> lines;
  lines.reserve(texts.size() + WalkerDataLines().size());
  // Numbers count up from 1902, so at most 32 texts fit before 1934, where the shipped picture
  // lines begin.
  uint16_t number = 1902;
  for (const std::string& t : texts) lines.push_back({number++, t});
  for (const DataLine& l : WalkerDataLines()) {
    if (l.line >= 1934) lines.push_back(l);
  }
  return AssembleDataStore(lines);
}

// A 12 by 12 map of floor with no wall round it: the bound test refuses what walls would
// otherwise stop.
std::vector<uint8_t> OpenMapStore() {
  // The first line is the map's size and the second the start cell, followed by one line for each
  // row.
  std::vector<std::string> texts = {" 12,12", " 6,6"};
  std::string row = " 1";
  for (int c = 2; c <= 12; ++c) row += ",1";
  for (int r = 0; r < 12; ++r) texts.push_back(row);
  return StoreWithMapLines(texts);
}

// The counterpart of the wall case: the target cell is floor, so the bound test does the refusing,
// and then the window is painted again although nothing moved.
TEST(Walker, ARefusedMoveRedrawsTheUnchangedWindow) {
  WalkerRig rig;
  Walker& w = rig.MakeWalker(OpenMapStore());
  w.StartUp();
  // A copy, not a reference, because Screen() refers to the machine's current frame and later
  // rounds are compared with this first one.
  const std::vector<uint8_t> first = rig.Screen();
  // Up and left meet the bound at 6, right and down meet it at 12 - 6 = 6.
  for (const char* key : {"up", "left", "right", "down"}) {
    Mark(rig);
    rig.Type(key);
    w.KeyLoopRound();
    EXPECT_EQ(w.playerCol, 6) << key;
    EXPECT_EQ(w.playerRow, 6) << key;
    EXPECT_TRUE(Redrawn(rig)) << key;
    EXPECT_EQ(rig.Screen(), first) << key;
  }
}

TEST(Walker, MapRowsSplitDifferentlyGiveTheSameTileMap) {
  // All of the shipped values up to the map's end in one line, then pictures as shipped.
  std::string all;
  for (const DataLine& l : WalkerDataLines()) {
    if (l.line >= 1934) break;
    // Each text begins with a blank, which is dropped from all but the first: " 1,2" and " 3" join
    // to " 1,2,3".
    all += all.empty() ? std::string(l.text) : "," + std::string(l.text.substr(1));
  }
  WalkerRig shipped;
  Walker& a = shipped.StartedWalker();
  WalkerRig oneLine;
  Walker& b = oneLine.MakeWalker(StoreWithMapLines({all}));
  b.StartUp();
  for (int r = 0; r <= 30; ++r) {
    for (int c = 0; c <= 30; ++c) ASSERT_EQ(a.tileMap.At(c, r).tile, b.tileMap.At(c, r).tile);
  }
  EXPECT_EQ(oneLine.Screen(), ExpectedScreen(15, 15));
}

TEST(Walker, AWalkRoundTheRoomShowsExactlyTheWindowEveryTime) {
  WalkerRig rig;
  Walker& w = rig.StartedWalker();
  struct Key {
    const char* name;
    int dCol, dRow;
  };
  const Key up{"up", 0, -1}, down{"down", 0, 1}, left{"left", -1, 0}, right{"right", 1, 0};
  // With nothing in the way the path would run from 15, 15 by 15, 11 and 8, 11 to 8, 13, then 11,
  // 13, 11, 6 and 22, 6 to 22, 16. Cells of tile 2 may change it, and the loop below allows for
  // that.
  const Key walk[] = {up,    up,    up,    up,    left,  left,  left,  left,  left,  left,  left,
                      down,  down,  right, right, right, up,    up,    up,    up,    up,    up,
                      up,    right, right, right, right, right, right, right, right, right, right,
                      right, down,  down,  down,  down,  down,  down,  down,  down,  down,  down};
  int col = 15, row = 15;
  for (const Key& key : walk) {
    const int c = col + key.dCol, r = row + key.dRow;
    // The test's own model of a move. The limits keep the 11-cell window on the map: centre 6
    // shows 1 to 11, and centre 24 shows 19 to 29. A refused key leaves col and row alone, and the
    // screen must still match.
    if (ExpectedTile(c, r) != 2 && c >= 6 && c <= 24 && r >= 6 && r <= 24) {
      col = c;
      row = r;
    }
    rig.Type(key.name);
    w.KeyLoopRound();
    ASSERT_EQ(w.playerCol, col);
    ASSERT_EQ(w.playerRow, row);
    ASSERT_EQ(rig.Screen(), ExpectedScreen(col, row)) << key.name << " to " << col << ", " << row;
  }
}

}  // namespace
}  // namespace walker::test
