// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the walker must show, worked out here on its own terms: the map from its description
// (a wall round the room, 23 blocks inside it) and the three pictures as their colour tables.
#include "tests/walker/expected_screen.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

namespace walker::test {
namespace {

// Each string is one row of 15 decimal colour indices, top row first, and is turned into bytes by
// ParsePicture.
constexpr const char* kFloorRows[15] = {
    "0,0,0,0,2,0,0,0,148,0,0,2,0,0,0",   "0,2,0,0,0,0,0,0,0,0,0,0,0,0,141",
    "0,0,0,0,142,0,0,2,0,0,0,0,0,0,0",   "0,0,0,0,0,0,0,0,0,0,0,0,2,0,0",
    "0,2,0,2,0,145,0,0,0,142,0,0,0,0,0", "0,0,0,0,0,0,0,0,2,0,0,0,0,0,2",
    "0,0,0,142,0,0,0,0,0,0,0,2,0,0,0",   "0,2,0,0,0,142,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,2,0,0,147,0,0",   "0,142,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,2,0,0,142,0,0,2,0,0,0,2,0",   "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "2,0,0,0,0,145,0,2,0,0,0,0,2,0,0",   "0,0,0,2,0,0,0,0,0,0,0,0,0,0,142",
    "145,0,0,0,147,0,0,0,2,0,0,2,0,0,0",
};

constexpr const char* kTreeRows[15] = {
    "0,0,0,2,2,2,2,2,2,2,2,0,0,0,0", "0,0,2,2,2,2,2,2,2,2,2,2,0,0,0",
    "0,6,2,2,2,2,2,2,2,2,2,6,0,0,0", "0,2,6,2,2,2,2,2,2,2,6,2,0,0,0",
    "0,2,2,6,2,2,2,2,2,6,2,2,0,0,0", "0,0,2,2,6,2,2,2,6,2,2,0,0,0,0",
    "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0", "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0",
    "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0", "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0",
    "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0", "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0",
    "0,0,0,0,0,6,6,6,0,0,0,0,0,0,0", "0,0,0,0,6,6,6,6,6,0,0,0,0,0,0",
    "0,0,0,6,6,6,6,6,6,6,0,0,0,0,0",
};

constexpr const char* kFigureRows[15] = {
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,7,7,7,0,0,0,1,0,0",
    "0,0,0,0,0,0,7,7,7,0,0,0,1,0,0", "0,0,0,0,0,0,7,7,7,0,0,0,1,0,0",
    "0,0,0,0,0,0,0,7,0,0,0,0,1,0,0", "0,0,0,0,0,0,0,7,0,0,0,0,1,0,0",
    "0,2,0,2,0,0,0,7,0,0,0,1,1,1,0", "0,2,2,7,7,7,7,7,7,7,7,7,7,0,0",
    "0,2,2,2,0,0,0,7,0,0,0,0,1,0,0", "0,0,2,0,0,0,0,7,0,0,0,0,1,0,0",
    "0,0,0,0,0,0,0,7,0,0,0,0,0,0,0", "0,0,0,0,0,0,7,0,7,0,0,0,0,0,0",
    "0,0,0,0,0,7,0,0,0,7,0,0,0,0,0", "0,0,0,0,7,0,0,0,0,0,7,0,0,0,0",
    "0,0,0,7,0,0,0,0,0,0,0,7,0,0,0",
};

// Column and row of each block. All lie within 6 to 24, inside the wall, because ExpectedTile
// looks here only after it has ruled out everything else.
constexpr std::array<std::array<int, 2>, 23> kBlocks{{
    {6, 7},   {16, 7},  {20, 9},  {10, 11}, {16, 11}, {22, 11}, {6, 14},  {12, 14},
    {19, 14}, {24, 14}, {15, 16}, {21, 16}, {8, 17},  {14, 18}, {6, 19},  {18, 19},
    {22, 19}, {17, 21}, {12, 22}, {7, 23},  {16, 23}, {19, 23}, {23, 23},
}};

// Splits each row at its commas and stores value x of row y at y * 15 + x. Nothing checks the
// number of values: a short row would leave zeros at its end, and a long one would run into the
// next row, or past the array from the last one.
Picture ParsePicture(const char* const (&rows)[15]) {
  Picture p{};
  for (int y = 0; y < 15; ++y) {
    std::stringstream in(rows[y]);
    std::string value;
    int x = 0;
    while (std::getline(in, value, ','))
      p[static_cast<size_t>(y * 15 + x++)] = static_cast<uint8_t>(std::stoi(value));
  }
  return p;
}

}  // namespace

// The wall has to be tested first, since its lines at 5 and 25 also fail the range test that
// follows. So (5, 5) is 2, (4, 5) is 0, the block at (6, 7) is 2 and its neighbour (7, 7) is 1.
// Cells off the map are accepted too and give 0.
int ExpectedTile(int col, int row) {
  const bool onWall = ((row == 5 || row == 25) && col >= 5 && col <= 25) ||
                      ((col == 5 || col == 25) && row >= 5 && row <= 25);
  if (onWall) return 2;
  if (col < 6 || col > 24 || row < 6 || row > 24) return 0;
  for (const auto& b : kBlocks) {
    if (b[0] == col && b[1] == row) return 2;
  }
  return 1;
}

// The table is parsed on the first call only, and the reference stays valid until the program
// ends.
const Picture& FloorPicture() {
  static const Picture p = ParsePicture(kFloorRows);
  return p;
}
const Picture& TreePicture() {
  static const Picture p = ParsePicture(kTreeRows);
  return p;
}
const Picture& FigurePicture() {
  static const Picture p = ParsePicture(kFigureRows);
  return p;
}

// Any code other than 1 and 2, including the 0 of cells outside the wall, gives a picture of
// colour 0.
const Picture& PictureOfTile(int tile) {
  static const Picture blank{};
  switch (tile) {
    case 1:
      return FloorPicture();
    case 2:
      return TreePicture();
    default:
      return blank;
  }
}

Screen ExpectedScreen(int playerCol, int playerRow) {
  Screen screen(320 * 200, 0);
  auto blit = [&screen](const Picture& p, int left, int top) {
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 15; ++x)
        screen[static_cast<size_t>((top + y) * 320 + left + x)] =
            p[static_cast<size_t>(y * 15 + x)];
    }
  };
  // Offset -5 lands at pixel 15 * 1 = 15 and offset 5 at 165, so the window ends at pixel 179 both
  // ways and fits within the 200 rows.
  for (int d = -5; d <= 5; ++d) {
    for (int e = -5; e <= 5; ++e) {
      blit(PictureOfTile(ExpectedTile(playerCol + d, playerRow + e)), 15 * (6 + d), 15 * (6 + e));
    }
  }
  // This is the centre cell, 15 * 6 = 90, so the figure must be drawn after the tiles. Its zeros
  // are copied as well, which hides the floor beneath it completely.
  blit(FigurePicture(), 90, 90);
  return screen;
}

}  // namespace walker::test
