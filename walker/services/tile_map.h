// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// TileMap: the walker's one dynamic array, columns 0..mapWidth by rows 0..mapHeight of
// MapCell, the column index varying fastest. Every access is checked against its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "walker/services/program_end.h"

namespace walker {

struct MapCell {
  int16_t x = 0;     // screen column of a view cell's top-left pixel
  int16_t y = 0;     // screen row of it
  int16_t tile = 0;  // tile code of the map cell
};

class TileMap {
 public:
  static constexpr size_t kCellBytes = 6;
  static constexpr size_t kMaxBytes = 65536;
  // The far memory a DOS program of this size could still take when it creates the array.
  static constexpr size_t kDefaultFreeMemory = 400 * 1024;

  explicit TileMap(FatalErrorSink& errors, size_t freeMemoryBytes = kDefaultFreeMemory);

  // Columns 0..lastCol, rows 0..lastRow, all zero. Error 9 for a bound below 0 or more than
  // 65,536 bytes, 7 when free memory is short, 10 when the array exists already.
  void Create(int16_t lastCol, int16_t lastRow);

  // Cell (col, row); error 9 "Subscript out of range" outside the bounds or before Create.
  MapCell& At(int col, int row);

  bool Created() const { return created_; }
  int LastCol() const { return lastCol_; }
  int LastRow() const { return lastRow_; }

 private:
  FatalErrorSink& errors_;
  size_t freeMemoryBytes_;
  bool created_ = false;
  int lastCol_ = -1, lastRow_ = -1;
  std::vector<MapCell> cells_;
};

}  // namespace walker
