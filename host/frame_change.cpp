// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/frame_change.h"

#include <cstring>

namespace host {

// Finds one band that covers every changed row, scanning from the top and then from the bottom.
// Unchanged rows between two changes stay inside it: changes in rows 3 and 7 give {3, 5}.
RowBand ChangedRows(const pc::Frame& before, const pc::Frame& after) {
  const RowBand all{0, after.height > 0 ? after.height : 0};
  const size_t width = after.width > 0 ? static_cast<size_t>(after.width) : 0;
  const size_t size = width * static_cast<size_t>(all.count);
  // A pixel buffer too short for its size also counts as a full change, which keeps the memcmp
  // calls below within both buffers.
  if (before.width != after.width || before.height != after.height ||
      !(before.aspect == after.aspect) || before.dac != after.dac || before.pixels.size() < size ||
      after.pixels.size() < size) {
    return all;
  }
  const uint8_t* a = before.pixels.data();
  const uint8_t* b = after.pixels.data();
  auto rowDiffers = [&](int y) {
    const size_t start = static_cast<size_t>(y) * width;
    return std::memcmp(a + start, b + start, width) != 0;
  };
  int first = 0;
  while (first < all.count && !rowDiffers(first)) ++first;
  if (first == all.count) return {};
  // Row first is known to differ, so the band holds at least one row.
  int last = all.count - 1;
  while (last > first && !rowDiffers(last)) --last;
  return {first, last - first + 1};
}

}  // namespace host
