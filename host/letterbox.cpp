// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace host {

namespace {

// a * b / c rounded to the nearest integer, for non-negative operands and c > 0.
int64_t MulDivRound(int64_t a, int64_t b, int64_t c) {
  return (a * b + c / 2) / c;
}

}  // namespace

Letterbox ComputeLetterbox(int frameWidth, int frameHeight, pc::PixelAspect aspect,
                           int windowWidth_px, int windowHeight_px) {
  Letterbox box;
  if (frameWidth <= 0 || frameHeight <= 0 || aspect.num <= 0 || aspect.den <= 0 ||
      windowWidth_px <= 0 || windowHeight_px <= 0) {
    return box;
  }

  // The picture's shape as the monitor shows it: 320x200 at 5:6 is 1600:1200, i.e. 4:3.
  const int64_t shapeW = int64_t{frameWidth} * aspect.num;
  const int64_t shapeH = int64_t{frameHeight} * aspect.den;
  const int64_t winW = windowWidth_px, winH = windowHeight_px;

  int64_t w, h;
  if (winW * shapeH <=
      winH * shapeW) {  // the window is narrower than the picture: bars above and below
    w = winW;
    h = std::clamp<int64_t>(MulDivRound(winW, shapeH, shapeW), 1, winH);
  } else {  // wider: bars left and right
    h = winH;
    w = std::clamp<int64_t>(MulDivRound(winH, shapeW, shapeH), 1, winW);
  }
  box.width_px = static_cast<int>(w);
  box.height_px = static_cast<int>(h);
  box.x_px = static_cast<int>((winW - w) / 2);
  box.y_px = static_cast<int>((winH - h) / 2);

  // The largest integer multiple that fits, in each axis on its own; the linear pass then
  // stretches by less than 2, so every frame pixel keeps sharp edges. A picture larger than
  // the rectangle (text mode in a small window) stays at 1x and is shrunk linearly.
  box.scaleX = std::max(1, box.width_px / frameWidth);
  box.scaleY = std::max(1, box.height_px / frameHeight);
  box.intermediateWidth_px = frameWidth * box.scaleX;
  box.intermediateHeight_px = frameHeight * box.scaleY;
  return box;
}

}  // namespace host
