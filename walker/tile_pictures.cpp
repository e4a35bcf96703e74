// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The four 15 by 15 pictures: plotted from the data lines into the build area (11, 11) to
// (25, 25), captured, and wiped again with an exclusive-or of the same block.
#include <array>

#include "walker/embedded_data.h"
#include "walker/walker.h"

namespace walker {
namespace {

constexpr int kPicturePixels = 15;
constexpr int16_t kBuildOrigin = 10;  // pixel (x, y) of a picture lands at (10 + x, 10 + y)
constexpr int16_t kBuildLeft = 11, kBuildTop = 11, kBuildRight = 25, kBuildBottom = 25;
constexpr uint16_t kLinesPerPicture = 15;

}  // namespace

void Walker::PlotPicture() {
  for (int y = 1; y <= kPicturePixels; ++y) {
    for (int x = 1; x <= kPicturePixels; ++x) {
      int16_t colour = 0;
      services.data.ReadDataInt(colour);
      services.display.PlotPixel(static_cast<int16_t>(kBuildOrigin + x),
                                 static_cast<int16_t>(kBuildOrigin + y), colour);
    }
  }
}

// Relies on the build area being blank when it starts: tileBlock0 is captured from it.
void Walker::BuildTilePictures() {
  DisplayServices& display = services.display;
  display.CaptureBlock(kBuildLeft, kBuildTop, kBuildRight, kBuildBottom, tileBlock0);

  const std::array<TileBlock*, 3> pictures{&tileBlock1, &tileBlock2, &playerBlock};
  for (uint16_t k = 1; k <= 3; ++k) {
    TileBlock& block = *pictures[k - 1u];
    services.data.RestoreData(
        static_cast<uint16_t>(kFirstPictureLine + kLinesPerPicture * (k - 1u)));
    PlotPicture();
    display.CaptureBlock(kBuildLeft, kBuildTop, kBuildRight, kBuildBottom, block);
    display.DrawBlock(kBuildLeft, kBuildTop, block, BlockAction::kExclusiveOr);
  }
}

}  // namespace walker
