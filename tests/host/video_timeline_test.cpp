// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The frames a video holds, made of what the display showed: times, durations, the frames left
// out, the next files and the times of the runs after the first.
#include "host/video_timeline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr pc::TimeNs kMs = 1000000;

pc::Frame Picture(int width, int height, uint8_t fill) {
  pc::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  return frame;
}

struct Written {
  int64_t timeMs, durationMs;
  int file;
  uint8_t fill;
  friend bool operator==(const Written&, const Written&) = default;
};

void Keep(std::vector<Written>& out, const std::optional<VideoFrame>& frame) {
  if (frame) {
    out.push_back({frame->timeMs, frame->durationMs, frame->file, frame->frame.pixels.at(0)});
  }
}

TEST(VideoTimeline, EachFrameLastsUntilTheNextAndTheLastForOnePeriod) {
  VideoTimeline timeline(true);
  timeline.BeginRun(70);
  std::vector<Written> out;
  // Idle points at 1/70 s apart: 0, 14.29, 28.57, 42.86 ms.
  for (int i = 0; i < 4; ++i) {
    Keep(out, timeline.Show(Picture(4, 2, static_cast<uint8_t>(i)), i * 1000 * kMs / 70));
  }
  Keep(out, timeline.Flush());
  const std::vector<Written> expected = {
      {0, 14, 1, 0}, {14, 15, 1, 1}, {29, 14, 1, 2}, {43, 14, 1, 3}};
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(timeline.Flush());
}

TEST(VideoTimeline, APictureReplacedWithinItsMillisecondIsLeftOut) {
  VideoTimeline timeline(true);
  timeline.BeginRun(70);
  std::vector<Written> out;
  Keep(out, timeline.Show(Picture(4, 2, 1), 0));
  Keep(out, timeline.Show(Picture(4, 2, 2), 10 * kMs));
  // The run ends at the time of its last idle point, with the screen changed: the end wins.
  Keep(out, timeline.EndRun(Picture(8, 2, 3), 10 * kMs + kMs / 4));
  Keep(out, timeline.Flush());
  const std::vector<Written> expected = {{0, 10, 1, 1}, {10, 14, 2, 3}};
  EXPECT_EQ(out, expected);
}

TEST(VideoTimeline, ANewSizeStartsTheNextFileOnlyWhenFilesHaveOneSize) {
  for (const bool filePerSize : {true, false}) {
    VideoTimeline timeline(filePerSize);
    timeline.BeginRun(10);
    std::vector<Written> out;
    const int sizes[] = {4, 4, 8, 8, 4};
    for (int i = 0; i < 5; ++i) {
      Keep(out, timeline.Show(Picture(sizes[i], 2, 0), i * 100 * kMs));
    }
    Keep(out, timeline.Flush());
    std::vector<int> files;
    files.reserve(out.size());
    for (const Written& w : out) files.push_back(w.file);
    EXPECT_EQ(files,
              filePerSize ? std::vector<int>({1, 1, 2, 2, 3}) : std::vector<int>({1, 1, 1, 1, 1}));
  }
}

TEST(VideoTimeline, ARunsTimesGoOnFromTheEndOfTheRunBefore) {
  VideoTimeline timeline(true);
  timeline.BeginRun(10);
  std::vector<Written> out;
  Keep(out, timeline.Show(Picture(4, 2, 1), 0));
  Keep(out, timeline.EndRun(Picture(4, 2, 2), 500 * kMs));
  timeline.BeginRun(20);
  // The next run's first frame comes at its start, as the last one's end: it replaces it.
  Keep(out, timeline.Show(Picture(4, 2, 3), 0));
  Keep(out, timeline.Show(Picture(4, 2, 4), 50 * kMs));
  Keep(out, timeline.Flush());
  const std::vector<Written> expected = {{0, 500, 1, 1}, {500, 50, 1, 3}, {550, 50, 1, 4}};
  EXPECT_EQ(out, expected);
}

TEST(VideoTimeline, NextFilesAreNumberedBeforeTheEnding) {
  EXPECT_EQ(VideoFileName("clip.mkv", 1), "clip.mkv");
  EXPECT_EQ(VideoFileName("clip.mkv", 2), "clip-2.mkv");
  EXPECT_EQ(VideoFileName("out.d/my.clip.mkv", 12), "out.d/my.clip-12.mkv");
}

}  // namespace
}  // namespace host
