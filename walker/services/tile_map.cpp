// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/tile_map.h"

#include "pc/heap.h"
#include "walker/services/fail_sites.h"

namespace walker {

// Keeps a two-dimensional grid in one flat vector, sized once by Create and reached through At.
// Until Create succeeds both last indices are -1, so At refuses every cell. Failed checks go to
// errors_, which does not return, so the lines after them rely on valid values.
TileMap::TileMap(FatalErrorSink& errors, size_t freeMemoryBytes)
    : errors_(errors), freeMemoryBytes_(freeMemoryBytes) {}

void TileMap::Create(int16_t lastCol, int16_t lastRow) {
  if (created_) errors_.ReportFatalError(errcode::kDuplicateDefinition, site::kCreateTileMap);
  if (lastCol < 0 || lastRow < 0) {
    errors_.ReportFatalError(errcode::kSubscriptOutOfRange, site::kCreateTileMap);
  }
  const size_t count = static_cast<size_t>(lastCol + 1) * static_cast<size_t>(lastRow + 1);
  const size_t bytes = count * kCellBytes;
  // At 6 bytes a cell, 10,922 cells (65,532 bytes) pass and 10,923 do not.
  if (bytes > kMaxBytes)
    errors_.ReportFatalError(errcode::kSubscriptOutOfRange, site::kCreateTileMap);
  if (bytes > freeMemoryBytes_)
    errors_.ReportFatalError(errcode::kOutOfMemory, site::kCreateTileMap);
  if (!pc::Allocates([this, count] { cells_.assign(count, MapCell{}); })) {
    errors_.ReportFatalError(errcode::kOutOfMemory, site::kCreateTileMap);
  }
  created_ = true;
  lastCol_ = lastCol;
  lastRow_ = lastRow;
}

MapCell& TileMap::At(int col, int row) {
  if (col < 0 || col > lastCol_ || row < 0 || row > lastRow_) {
    errors_.ReportFatalError(errcode::kSubscriptOutOfRange, site::kTileMapIndex);
  }
  // With lastCol_ 79, cell (3, 2) is at 3 + 80 * 2 = 163.
  const auto index =
      static_cast<size_t>(col) + static_cast<size_t>(lastCol_ + 1) * static_cast<size_t>(row);
  return cells_[index];
}

}  // namespace walker
