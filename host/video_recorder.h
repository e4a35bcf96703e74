// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// VideoRecorder: the video of a session (--video), as the machine of each run and the runner
// know it. The machine hands it the frame that the display shows at each idle point with its
// time on the run's clock, the runner the last frame at the run's end, and the session finishes
// it. They know the video only through this, so that a build without the encoders (the page)
// carries none of them: OpenVideo is defined by video_output.cpp where the build has FFmpeg and
// by video_stub.cpp where it has not.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc/pc_host.h"
#include "pc/scanout.h"

namespace host {

enum class VideoKind {
  kMatroska,  // .mkv: FFV1 version 3 in Matroska, the picture at its native size, lossless
  kWebm,      // .webm: VP9 in WebM, the picture as the window draws it
};

// The kind of video that a file name's ending gives (.mkv, .webm, in any case); nothing for
// any other ending.
inline std::optional<VideoKind> VideoKindOf(std::string_view path) {
  auto endsWith = [path](std::string_view ending) {
    if (path.size() <= ending.size()) return false;
    const std::string_view tail = path.substr(path.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i) {
      const char c =
          tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
      if (c != ending[i]) return false;
    }
    return true;
  };
  if (endsWith(".mkv")) return VideoKind::kMatroska;
  if (endsWith(".webm")) return VideoKind::kWebm;
  return std::nullopt;
}

class VideoRecorder {
 public:
  VideoRecorder() = default;
  virtual ~VideoRecorder() = default;
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // A program's run starts, its display paced at fps. Its frames' times count from its clock's
  // start, which is where the run before it ended.
  virtual void BeginRun(int fps) = 0;
  // The display shows frame from sinceStartNs on (the run's clock, from the run's start). False
  // when the video cannot be written any more: the reason has been said, and the run must end.
  virtual bool Show(const pc::Frame& frame, pc::TimeNs sinceStartNs) = 0;
  // The run ended at sinceStartNs, the display showing frame; false as Show.
  virtual bool EndRun(const pc::Frame& frame, pc::TimeNs sinceStartNs) = 0;
  // The session ends: the frames still held are written and the last file is closed. False
  // when that fails (said) or the video had failed before.
  virtual bool Finish() = 0;
};

struct VideoSettings {
  std::string path;  // a host path as UTF-8 text, ending in .mkv or .webm
  int scale = 3;     // .webm: the window's picture for --scale, 320*scale x 240*scale
  // In a window: a frame that the encoder cannot take at once is left out, so that the display
  // is never held back (the end says how many were). Headless every frame waits its turn.
  bool live = false;
  // Where the video says its lines (without the program's name): each next file, a fault.
  std::function<void(const std::string& line)> say;
};

// The video of a session; no file is made before its first frame. Null, with error set, when
// this build writes no videos.
std::unique_ptr<VideoRecorder> OpenVideo(const VideoSettings& settings, std::string& error);

}  // namespace host
