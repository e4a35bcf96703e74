// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// How the window's picture reaches the screen: the one small interface of its two presenters,
// the window's own framebuffer (surface_presenter.h) and SDL's accelerated renderer
// (texture_presenter.h). The window decides what to draw and where (letterbox.h computes the
// rectangle and whether a linear pass is needed); a presenter only carries it out.
#pragma once

#include "host/frame_change.h"
#include "host/letterbox.h"
#include "pc/scanout.h"

namespace host {

// What a draw must redraw: everything (the bars too), or only the frame's rows that changed
// since the frame drawn last, the picture's place staying the same.
struct DrawScope {
  bool whole = true;
  RowBand changedRows;
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // The window's drawable area in physical pixels; false when it cannot be known now.
  virtual bool OutputSize(int& width_px, int& height_px) = 0;
  // Draws frame at box (black bars around it) and shows it.
  virtual void Draw(const pc::Frame& frame, const Letterbox& box, DrawScope scope) = 0;
};

}  // namespace host
