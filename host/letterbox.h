// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the picture goes in a window: the largest rectangle of the picture's display aspect
// (4:3 for every VGA mode the programs use) centred in the window, black bars around it, and
// the integer nearest-pixel scale of the intermediate image that one linear pass then
// stretches to that rectangle. Everything here is in the window's physical pixels (on a
// high-DPI desktop those differ from the logical window size), hence the _px names.
#pragma once

#include "pc/scanout.h"

namespace host {

struct Letterbox {
  // The picture rectangle in the window; empty when the window has no area.
  int x_px = 0, y_px = 0, width_px = 0, height_px = 0;
  // Nearest-pixel factors per axis, at least 1: each frame pixel becomes scaleX x scaleY
  // pixels of the intermediate image. For 320x200 they differ, so that every row of the
  // frame gets the same number of intermediate rows.
  int scaleX = 1, scaleY = 1;
  int intermediateWidth_px = 0, intermediateHeight_px = 0;

  // Whether the integer multiple differs from the rectangle, so that a linear pass is needed;
  // at a whole multiple (320x240 at 960x720) the nearest-pixel pass is the whole job. Every
  // presenter decides by this.
  bool NeedsLinearPass() const {
    return intermediateWidth_px != width_px || intermediateHeight_px != height_px;
  }

  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// The frame is frameWidth x frameHeight pixels of the given pixel aspect (width:height of one
// pixel as the monitor shows it); the window is windowWidth_px x windowHeight_px.
Letterbox ComputeLetterbox(int frameWidth, int frameHeight, pc::PixelAspect aspect,
                           int windowWidth_px, int windowHeight_px);

}  // namespace host
