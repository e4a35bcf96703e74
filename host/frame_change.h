// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What changed between two frames, so that a presenter redraws only that: the credits and the
// error screens change only where the text cursor blinks, eight or nine times a second, and
// redrawing their whole picture each time would cost far more than the cursor's cell.
#pragma once

#include <algorithm>

#include "pc/scanout.h"

namespace host {

// Rows [first, first + count) of a frame; empty when count is 0.
struct RowBand {
  int first = 0;
  int count = 0;

  bool Empty() const { return count <= 0; }
  int End() const { return first + count; }
  // The smallest band that holds both.
  RowBand Union(const RowBand& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    const int start = std::min(first, other.first);
    return {start, std::max(End(), other.End()) - start};
  }
  friend bool operator==(const RowBand&, const RowBand&) = default;
};

// The rows in which after's picture differs from before's: all of after's rows when the size,
// the pixel aspect or the DAC differ (a colour may be anywhere), none when nothing does.
RowBand ChangedRows(const pc::Frame& before, const pc::Frame& after);

}  // namespace host
