// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Reads a video back for the video tests, with the same FFmpeg libraries that wrote it: the
// stream's codec, size and aspects, the container's duration, and each frame's time and, when
// asked, its pixels as 0x00RRGGBB words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct DecodedVideo {
  std::string codec;    // libavcodec's name: "ffv1", "vp9"
  int ffv1Version = 0;  // the FFV1 decoder's own report of the stream's version
  int width = 0, height = 0;
  int pixelAspectNum = 0, pixelAspectDen = 0;  // of the stream, as the container says it
  int64_t durationMs = 0;                      // of the container
  std::vector<int64_t> timesMs;                // each frame's, in decoding order
  std::vector<std::vector<uint32_t>> pixels;   // each frame's, row after row (when asked)
};

// False with error set when path cannot be read or a frame cannot be decoded.
bool ReadVideo(const std::string& path, bool withPixels, DecodedVideo& out, std::string& error);

}  // namespace test
