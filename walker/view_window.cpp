// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 11 by 11 view window: view cell (a, b) lies at (15a, 15b) and shows the map cell a - 6
// columns and b - 6 rows from the player; the player's figure covers the centre cell.
#include "walker/walker.h"

namespace walker {
namespace {

constexpr int kViewCells = 11;
constexpr int kCellPixels = 15;
constexpr int kReach = 5;  // view cells on each side of the centre

}  // namespace

void Walker::InitViewCells() {
  for (int a = 1; a <= kViewCells; ++a) {
    for (int b = 1; b <= kViewCells; ++b) {
      MapCell& cell = tileMap.At(a, b);
      cell.x = static_cast<int16_t>(kCellPixels * a);
      cell.y = static_cast<int16_t>(kCellPixels * b);
    }
  }
}

void Walker::DrawCell(int16_t mapCol, int16_t mapRow, int16_t viewCol, int16_t viewRow) {
  const int16_t tile = tileMap.At(mapCol, mapRow).tile;
  const TileBlock* block = nullptr;
  switch (tile) {
    case 0:
      block = &tileBlock0;
      break;
    case 1:
      block = &tileBlock1;
      break;
    case 2:
      block = &tileBlock2;
      break;
    default:
      return;  // no picture: the cell keeps what it showed
  }
  const MapCell& view = tileMap.At(viewCol, viewRow);
  services.display.DrawBlock(view.x, view.y, *block, BlockAction::kReplace);
}

void Walker::DrawWindow() {
  // Column by column from the left, each column from the top.
  for (int d = -kReach; d <= kReach; ++d) {
    for (int e = -kReach; e <= kReach; ++e) {
      DrawCell(static_cast<int16_t>(playerCol + d), static_cast<int16_t>(playerRow + e),
               static_cast<int16_t>(centreCol + d), static_cast<int16_t>(centreRow + e));
    }
  }
}

void Walker::DrawPlayer() {
  const MapCell& view = tileMap.At(centreCol, centreRow);
  services.display.DrawBlock(view.x, view.y, playerBlock, BlockAction::kReplace);
}

}  // namespace walker
