// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A whole frame as 0xAARRGGBB words, for the tests and benchmarks that look at a picture's
// colours rather than its DAC indices.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/scanout.h"

namespace test {

// Each of the frame's width * height pixels through its palette (ArgbColours) into out.
inline void FrameToArgb(const pc::Frame& frame, uint32_t* out) {
  const std::array<uint32_t, 256> colours = pc::ArgbColours(frame);
  const size_t count = std::min(static_cast<size_t>(std::max(frame.width, 0)) *
                                    static_cast<size_t>(std::max(frame.height, 0)),
                                frame.pixels.size());
  const uint8_t* pixels = frame.pixels.data();
  for (size_t i = 0; i < count; ++i) out[i] = colours[pixels[i]];
}

}  // namespace test
