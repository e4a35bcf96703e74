// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The picture in the window's framebuffer, in the two steps that letterbox.h describes (each
// frame pixel repeated to the integer multiple, then one linear pass to the letterbox
// rectangle), computed in one go row by row: the linear pass samples the multiple, and every
// pixel of the multiple is a frame pixel, so it needs no intermediate image. That keeps the
// multiple (2.3 MB for 320x200 at 960x720) out of memory, and lets any band of the picture's
// rows be drawn alone, exactly as it comes out in the whole picture: a blinking cursor costs
// only the rows it touches.
//
// Pixels are 32-bit words whose four bytes are channels (any of the 8888 layouts); the linear
// pass blends each byte on its own, with weights in 256ths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/frame_change.h"
#include "host/letterbox.h"
#include "pc/scanout.h"

namespace host {

class PictureScaler {
 public:
  // Sets the scaler up for frames of frameWidth x frameHeight placed by box; nothing is drawn
  // while box has no area.
  void Prepare(int frameWidth, int frameHeight, const Letterbox& box);
  bool PreparedFor(int frameWidth, int frameHeight, const Letterbox& box) const {
    return frameWidth == frameWidth_ && frameHeight == frameHeight_ && box == box_;
  }

  // The rows of the picture (0 is its top row) that show something of the frame's rows.
  RowBand PictureRowsOf(RowBand frameRows) const;
  RowBand AllRows() const { return {0, static_cast<int>(rows_.size())}; }

  // Writes the picture's rows through colours (the frame's 256 DAC entries as pixels): out
  // points at where the first of them goes, each next row pitch bytes further.
  void Draw(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, RowBand rows,
            uint8_t* out, ptrdiff_t pitch);

 private:
  // One output pixel of an axis: the frame pixel it takes, and the next one blended in by
  // weight/256 (weight 0: the first alone; 256: the second alone).
  struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
  };
  static std::vector<Tap> Taps(int frameSize, int scale, int outputSize);
  // A frame row stretched across, in the line buffer that does not hold keepRow (so the two
  // rows that one output row blends are both at hand); kept for the next output rows.
  const uint32_t* Line(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, int row,
                       int keepRow);
  void Stretch(const uint8_t* in, const std::array<uint32_t, 256>& colours, uint32_t* out) const;

  int frameWidth_ = 0, frameHeight_ = 0;
  Letterbox box_;
  std::vector<Tap> columns_, rows_;
  bool acrossIsWhole_ = true;  // no blending across: each output pixel is one frame pixel
  std::vector<uint32_t> lines_[2];
  int lineRow_[2] = {-1, -1};  // the frame row each line holds during a Draw; -1: none
};

}  // namespace host
