// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/video_timeline.h"

#include <algorithm>
#include <utility>

#include "host/free_names.h"

namespace host {

namespace {

// Turns what the display shows into frames with a time, a duration and a file number, holding back
// one frame until its successor or Flush settles its duration. Run times are added up in
// nanoseconds and rounded to milliseconds only afterwards, so rounding errors do not pile up from
// run to run.
int64_t RoundedMs(pc::TimeNs ns) {
  return (ns + pc::kNsPerMs / 2) / pc::kNsPerMs;
}

}  // namespace

void VideoTimeline::BeginRun(int fps) {
  fps_ = std::max(fps, 1);
  // At 70 frames a second, 14.29 ms rounds to 14.
  periodMs_ = std::max<int64_t>(RoundedMs(1000 * pc::kNsPerMs / std::max(fps, 1)), 1);
  runStartNs_ = lastNs_;
}

std::optional<VideoFrame> VideoTimeline::Show(const pc::Frame& frame, pc::TimeNs sinceStartNs) {
  lastNs_ = runStartNs_ + std::max<pc::TimeNs>(sinceStartNs, 0);
  const int64_t timeMs = RoundedMs(lastNs_);
  std::optional<VideoFrame> released;
  // With a frame held at 100 ms, one at 114 releases it for 14 ms; another at 100 just overwrites
  // it.
  if (held_ && held_->timeMs < timeMs) released = Release(timeMs);
  if (!held_) held_.emplace();
  // The frame's storage is reused from frame to frame.
  held_->frame.width = frame.width;
  held_->frame.height = frame.height;
  held_->frame.aspect = frame.aspect;
  held_->frame.textMode = frame.textMode;
  held_->frame.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  held_->frame.dac = frame.dac;
  // Keeps a held frame's time from moving backwards.
  held_->timeMs = std::max(timeMs, held_->timeMs);
  held_->fps = fps_;
  return released;
}

std::optional<VideoFrame> VideoTimeline::EndRun(const pc::Frame& frame, pc::TimeNs sinceStartNs) {
  // Showing the frame again also moves lastNs_ to the run's end, where the next BeginRun starts.
  return Show(frame, sinceStartNs);
}

std::optional<VideoFrame> VideoTimeline::Flush() {
  if (!held_) return std::nullopt;
  return Release(std::nullopt);
}

std::optional<VideoFrame> VideoTimeline::Release(std::optional<int64_t> nextMs) {
  VideoFrame out = std::move(*held_);
  held_.reset();
  out.durationMs = nextMs ? std::max<int64_t>(*nextMs - out.timeMs, 1) : periodMs_;
  const bool newSize = out.frame.width != lastWidth_ || out.frame.height != lastHeight_;
  // The first frame opens file 1 whatever its size.
  if (file_ == 0 || (filePerSize_ && newSize)) ++file_;
  lastWidth_ = out.frame.width;
  lastHeight_ = out.frame.height;
  out.file = file_;
  return out;
}

std::string VideoFileName(const std::string& path, int file) {
  return file <= 1 ? path : NumberedName(path, file);
}

}  // namespace host
