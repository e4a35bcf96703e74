// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The frames of a video and their times: what the display showed, frame by frame, made into
// the frames a video file holds. Each frame is held until the next one comes, which gives it
// its duration; a frame that the next replaces within the same millisecond (a picture shown for
// no time at all, as the last of a program's run when the next run starts at once) is left out.
// The times are milliseconds from the session's start: a run's frames count from its start,
// which is where the run before it ended. With a file a picture size (.mkv), each change of the
// picture's size starts the next file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/pc_host.h"
#include "pc/scanout.h"

namespace host {

// A frame as a video file takes it.
struct VideoFrame {
  pc::Frame frame;
  int64_t timeMs = 0;      // from the session's start
  int64_t durationMs = 1;  // until the next frame, at least 1
  int file = 1;            // 1 for FILE itself, 2 for FILE-2, ...
  int fps = 70;            // of its run's display
};

class VideoTimeline {
 public:
  // filePerSize: a new file at each change of the picture's size.
  explicit VideoTimeline(bool filePerSize) : filePerSize_(filePerSize) {}

  // A run starts at fps; its times count from the end of the run before it.
  void BeginRun(int fps);
  // The display shows frame from sinceStartNs of the run on. The frame that this one ends, when
  // there is one to write.
  std::optional<VideoFrame> Show(const pc::Frame& frame, pc::TimeNs sinceStartNs);
  // The run ends at sinceStartNs showing frame; as Show.
  std::optional<VideoFrame> EndRun(const pc::Frame& frame, pc::TimeNs sinceStartNs);
  // The frame still held, shown for one frame period of its run; nothing when none is.
  std::optional<VideoFrame> Flush();

 private:
  std::optional<VideoFrame> Release(std::optional<int64_t> nextMs);

  bool filePerSize_;
  int fps_ = 70;
  int64_t periodMs_ = 14;
  pc::TimeNs runStartNs_ = 0;  // the session's time at the run's start
  pc::TimeNs lastNs_ = 0;      // the session's time of the last frame shown
  std::optional<VideoFrame> held_;
  int file_ = 0;  // the file of the last frame released; 0 before the first
  int lastWidth_ = 0, lastHeight_ = 0;
};

// The name of a session's n-th file: path itself for the first, then STEM-2.EXT, STEM-3.EXT, …
std::string VideoFileName(const std::string& path, int file);

}  // namespace host
