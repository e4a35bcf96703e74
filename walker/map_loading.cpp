// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/walker.h"

namespace walker {

// Takes mapWidth values for each of mapHeight rows from where ReadCursor stands, whatever
// the line boundaries.
void Walker::LoadMap() {
  for (int r = 1; r <= mapHeight; ++r) {
    for (int c = 1; c <= mapWidth; ++c) services.data.ReadDataInt(tileMap.At(c, r).tile);
  }
}

}  // namespace walker
