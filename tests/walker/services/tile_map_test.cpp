// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// TileMap's creation and its checked cells.
#include "walker/services/tile_map.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/walker/walker_rig.h"

namespace walker::test {
namespace {

// Checks that a TileMap can be created once, within limits of size and memory, and that each cell
// access is tested against the bounds given to Create. Failures end the program through
// programEnd: 9 for a bad size or index, 7 for too little memory, 10 for a second creation.
TEST(TileMap, CreationLimits) {
  struct Case {
    int16_t lastCol, lastRow;
    size_t freeMemory;
    int exitCode;  // -1: created
  };
  // The arguments are last indexes, so 30 and 30 mean 31 x 31 cells of 6 bytes, 5,766 in all.
  const Case cases[] = {
      {30, 30, TileMap::kDefaultFreeMemory, -1},
      {0, 0, TileMap::kDefaultFreeMemory, -1},
      {-1, 30, TileMap::kDefaultFreeMemory, 9},
      {30, -1, TileMap::kDefaultFreeMemory, 9},
      {103, 103, TileMap::kDefaultFreeMemory, -1},  // 104 x 104 x 6 = 64,896 bytes
      {104, 104, TileMap::kDefaultFreeMemory, 9},   // 105 x 105 x 6 = 66,150 bytes
      {32767, 32767, TileMap::kDefaultFreeMemory, 9},
      {30, 30, 5766, -1},  // exactly the 5,766 bytes it takes
      {30, 30, 5765, 7},
  };
  for (const Case& c : cases) {
    WalkerRig rig;
    rig.MakeWalker();
    TileMap map(rig.services().programEnd, c.freeMemory);
    EXPECT_EQ(ExitCodeOf([&] { map.Create(c.lastCol, c.lastRow); }), c.exitCode)
        << c.lastCol << " x " << c.lastRow;
    if (c.exitCode == -1) {
      EXPECT_EQ(map.At(c.lastCol, c.lastRow).tile, 0);
      EXPECT_EQ(map.At(0, 0).x, 0);
    } else {
      EXPECT_FALSE(map.Created());
    }
  }
}

TEST(TileMap, SecondCreationIsDuplicateDefinition) {
  WalkerRig rig;
  rig.MakeWalker();
  TileMap map(rig.services().programEnd);
  map.Create(30, 30);
  map.At(3, 4).tile = 2;
  EXPECT_EQ(ExitCodeOf([&] { map.Create(30, 30); }), 10);
  EXPECT_NE(rig.Stdout().find("Duplicate definition"), std::string::npos);
}

TEST(TileMap, CellsAreDistinctAndEveryOutsideIndexIsSubscriptOutOfRange) {
  WalkerRig rig;
  rig.MakeWalker();
  TileMap map(rig.services().programEnd);
  EXPECT_EQ(ExitCodeOf([&] { map.At(0, 0); }), 9) << "before it is created";

  map.Create(4, 2);
  for (int r = 0; r <= 2; ++r) {
    // The values are unique, for example 23 at column 3, row 2. Writing them all before reading
    // any back reveals cells that overlap.
    for (int c = 0; c <= 4; ++c) map.At(c, r).tile = static_cast<int16_t>(10 * r + c);
  }
  for (int r = 0; r <= 2; ++r) {
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(map.At(c, r).tile, 10 * r + c);
  }
  // Column and row need separate checks: a test of r * 5 + c alone would accept (5, 0) as cell (0,
  // 1).
  const int outside[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {5, 2}, {-32768, 32767}};
  for (const auto& cell : outside) {
    EXPECT_EQ(ExitCodeOf([&] { map.At(cell[0], cell[1]); }), 9) << cell[0] << ", " << cell[1];
  }
  EXPECT_NE(rig.Stdout().find("Subscript out of range"), std::string::npos);
}

}  // namespace
}  // namespace walker::test
