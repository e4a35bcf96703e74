// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A video file being written, frame by frame, by its kind: the .mkv's FFV1 picture at the
// frame's native size (video_ffv1.cpp), the .webm's VP9 picture as the window draws it
// (video_vp9.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pc/scanout.h"

namespace host {

class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;
  // Writes frame as the one from timeMs, shown for durationMs; false with error set.
  virtual bool Write(const pc::Frame& frame, int64_t timeMs, int64_t durationMs,
                     std::string& error) = 0;
  // Writes what is still held and closes the file; false with error set.
  virtual bool Close(std::string& error) = 0;
};

// An .mkv file at path for frames of first's size and pixel aspect (a size a file), every
// frame's pixels exactly as a PNG shot has them. Null with error set when it cannot be made.
std::unique_ptr<VideoEncoder> OpenFfv1Video(const std::string& path, const pc::Frame& first,
                                            int fps, std::string& error);

// A .webm file at path of the window's picture for scale, 320*scale x 240*scale, whatever the
// frames' sizes. live: fast enough to keep up with a window's frames.
std::unique_ptr<VideoEncoder> OpenVp9Video(const std::string& path, int scale, int fps, bool live,
                                           std::string& error);

}  // namespace host
