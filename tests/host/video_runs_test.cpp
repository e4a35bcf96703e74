// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// --video on the real programs, headless, decoded again with the libraries that wrote it: every
// frame of an .mkv is the shot of that frame, pixel for pixel, at its time on the run's clock;
// the files follow the picture's size; a replay makes the same bytes; a .webm is the window's
// picture; a full disk ends the run with the files before it whole.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/host/video_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace test {
namespace {

const std::string kBin = std::string(ZV_BINARY_DIR) + "/";

ProcessResult RunIn(const TempDir& dir, const std::string& program,
                    const std::vector<std::string>& args) {
  ProcessLaunch launch;
  launch.argv = {kBin + program};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  launch.workingDir = dir.path();
  return Run(launch);
}

DecodedVideo Decoded(const std::filesystem::path& path, bool withPixels = true) {
  DecodedVideo video;
  std::string error;
  EXPECT_TRUE(ReadVideo(path.string(), withPixels, video, error)) << error;
  return video;
}

// A shot's picture as 0x00RRGGBB words: the palette's colours of an indexed shot, or the RGB.
std::vector<uint32_t> ShotPixels(const std::filesystem::path& path) {
  PngContents png;
  std::string error;
  EXPECT_TRUE(ReadPng(path, png, error)) << error;
  std::vector<uint32_t> out;
  for (uint32_t y = 0; y < png.height; ++y) {
    const uint8_t* row = png.pixels.data() + y * png.rowBytes;
    for (uint32_t x = 0; x < png.width; ++x) {
      std::array<uint8_t, 3> c{};
      if (png.colourType == 3) {
        c = png.palette.at(row[x]);
      } else {
        c = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
      }
      out.push_back(uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
    }
  }
  return out;
}

// A script that shoots every idle point's screen, numbered from first, with a key at the idle
// points that keys names (by their number from 0) and one frame after the others; then last.
std::string EveryFrameScript(const std::string& prefix, int frames,
                             const std::vector<std::pair<int, std::string>>& keys,
                             const std::string& last) {
  std::string script;
  for (int i = 0; i < frames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.png", prefix.c_str(), i);
    std::string step = "frames:1";
    for (const auto& [at, key] : keys) {
      if (at == i) step = key;
    }
    script += std::string("shot:") + name + "," + (i + 1 < frames ? step : last);
    if (i + 1 < frames) script += ",";
  }
  return script;
}

std::string ShotName(const std::string& prefix, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%04d.png", prefix.c_str(), i);
  return name;
}

// The frame at idle point i of a run at fps is at i/fps seconds: to the millisecond.
void ExpectFrameTimes(const std::vector<int64_t>& timesMs, int fps, double startMs = 0) {
  for (size_t i = 0; i < timesMs.size(); ++i) {
    const double exact = startMs + static_cast<double>(i) * 1000.0 / fps;
    ASSERT_LE(std::fabs(static_cast<double>(timesMs[i]) - exact), 0.5 + 1e-9)
        << "frame " << i << " at " << timesMs[i] << " ms";
  }
}

struct ShotRun {
  const char* name;
  const char* program;
  std::vector<std::string> before;  // options before the script
  std::vector<std::pair<int, std::string>> keys;
  int frames;
  std::vector<std::string> words;          // the program's own
  std::vector<std::pair<int, int>> sizes;  // of the files in turn
};

// A run's name in the test's messages.
void PrintTo(const ShotRun& run, std::ostream* os) {
  *os << run.name;
}

class VideoRuns : public ::testing::TestWithParam<ShotRun> {};

// Each idle point's frame of the video is the shot taken at that idle point, for every frame of
// a few runs: the walker's moves, the cover across a change of the countdown's second, the
// credits' text with the cursor blinking.
TEST_P(VideoRuns, EveryFrameIsTheShotOfThatFrame) {
  const ShotRun& run = GetParam();
  TempDir dir;
  std::vector<std::string> args = run.before;
  args.insert(args.end(), {"--headless", "--video", "v.mkv", "--script",
                           EveryFrameScript("s", run.frames, run.keys, "close"), "--"});
  args.insert(args.end(), run.words.begin(), run.words.end());
  const ProcessResult result = RunIn(dir, run.program, args);
  ASSERT_FALSE(result.signalled) << result.err;

  int shot = 0;
  for (size_t file = 0; file < run.sizes.size(); ++file) {
    const std::string name = file == 0 ? "v.mkv" : "v-" + std::to_string(file + 1) + ".mkv";
    SCOPED_TRACE(name);
    const DecodedVideo video = Decoded(dir / name);
    EXPECT_EQ(video.codec, "ffv1");
    EXPECT_EQ(video.ffv1Version, 3);
    EXPECT_EQ(video.width, run.sizes[file].first);
    EXPECT_EQ(video.height, run.sizes[file].second);
    // The display aspect is 4:3: width x pixel aspect over height.
    EXPECT_EQ(int64_t{video.width} * video.pixelAspectNum * 3,
              int64_t{video.height} * video.pixelAspectDen * 4);
    for (const std::vector<uint32_t>& pixels : video.pixels) {
      ASSERT_LT(shot, run.frames) << "more frames than idle points";
      ASSERT_EQ(pixels, ShotPixels(dir / ShotName("s", shot))) << "frame " << shot;
      ++shot;
    }
  }
  EXPECT_EQ(shot, run.frames);
  EXPECT_FALSE(
      std::filesystem::exists(dir / ("v-" + std::to_string(run.sizes.size() + 1) + ".mkv")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VideoRuns,
    ::testing::Values(ShotRun{"WalkerMoves",
                              "roamer",
                              {},
                              {{3, "up"}, {5, "left"}, {6, "left"}, {9, "down"}},
                              14,
                              {},
                              {{320, 200}}},
                      ShotRun{"CoverAcrossASecond",
                              "zvkcover",
                              {"--clock", "11:59:59.70", "--fps", "50"},
                              {},
                              40,
                              {"5"},
                              {{320, 240}}},
                      ShotRun{"CreditsWithTheCursorBlinking",
                              "zvkcover",
                              {},
                              {{2, "space"}},
                              40,
                              {"5"},
                              {{320, 240}, {720, 400}}}),
    [](const ::testing::TestParamInfo<ShotRun>& param) { return param.param.name; });

TEST(VideoRun, TheLaunchersIssueGoesOnFromFileToFile) {
  TempDir dir;
  const ProcessResult result =
      RunIn(dir, "zorbvelk",
            {"--headless", "--video", "z.mkv", "--cover-script",
             EveryFrameScript("c", 12, {{4, "space"}}, "space"), "--walker-script",
             EveryFrameScript("w", 8, {{2, "right"}, {4, "up"}}, "esc"), "--", "5"});
  ASSERT_EQ(result.Status(), 0) << result.err;
  // The cover, the credits, the walker, and the text mode that the walker leaves at its end.
  const std::vector<std::string> files = {"z.mkv", "z-2.mkv", "z-3.mkv", "z-4.mkv"};
  EXPECT_FALSE(std::filesystem::exists(dir / "z-5.mkv"));
  for (size_t i = 1; i < files.size(); ++i) {
    EXPECT_NE(result.err.find("the video goes on in '" + files[i] + "'"), std::string::npos)
        << result.err;
  }
  std::vector<std::filesystem::path> shots;
  shots.reserve(20);
  for (int i = 0; i < 12; ++i) shots.push_back(dir / ShotName("c", i));
  for (int i = 0; i < 8; ++i) shots.push_back(dir / ShotName("w", i));
  std::vector<std::vector<uint32_t>> frames;
  std::vector<int64_t> times;
  std::vector<int> widths;
  for (const std::string& file : files) {
    const DecodedVideo video = Decoded(dir / file);
    for (size_t k = 0; k < video.pixels.size(); ++k) widths.push_back(video.width);
    frames.insert(frames.end(), video.pixels.begin(), video.pixels.end());
    times.insert(times.end(), video.timesMs.begin(), video.timesMs.end());
  }
  // Every shot's frame, and then the walker's last screen.
  ASSERT_EQ(frames.size(), shots.size() + 1);
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(frames[i], ShotPixels(shots[i])) << "frame " << i;
  }
  EXPECT_EQ(widths, std::vector<int>({320, 320, 320, 320, 320, 720, 720, 720, 720, 720, 720,
                                      720, 320, 320, 320, 320, 320, 320, 320, 320, 720}));
  // One clock for the session: the walker's frames go on where the cover ended.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_LT(times[i - 1], times[i]) << "frame " << i;
  ExpectFrameTimes(std::vector<int64_t>(times.begin(), times.begin() + 12), 70);
}

TEST(VideoRun, TenSecondsOfTheCoverAreSevenHundredFramesAtTheirTimes) {
  TempDir dir;
  const ProcessResult result =
      RunIn(dir, "zvkcover", {"--headless", "--video", "c.mkv", "--script", "wait:10", "--", "0"});
  ASSERT_FALSE(result.signalled) << result.err;
  const DecodedVideo video = Decoded(dir / "c.mkv", false);
  EXPECT_NEAR(static_cast<double>(video.timesMs.size()), 700.0, 1.0);
  ExpectFrameTimes(video.timesMs, 70);
  EXPECT_NEAR(static_cast<double>(video.durationMs), 10000.0, 1000.0 / 70 + 1);
}

// FFmpeg's shared libraries are loaded by a run with a video and by no other: a run without one
// neither maps them nor pays for their start. The dynamic loader's own log says what it loaded.
TEST(VideoRun, OnlyARunWithAVideoLoadsFfmpegsLibraries) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    bool loads;
  };
  const Case cases[] = {
      {"roamer", {"--headless", "--script", "wait:0"}, false},
      {"zvkcover", {"--headless", "--script", "wait:0", "--", "0"}, false},
      {"zorbvelk",
       {"--headless", "--cover-script=wait:0,space,space", "--walker-script=esc"},
       false},
      {"roamer", {"--headless", "--script", "wait:0", "--video", "r.mkv"}, true},
      {"zvkcover", {"--headless", "--script", "wait:0", "--video", "c.webm", "--", "0"}, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ProcessLaunch launch;
    launch.argv = {kBin + c.program};
    launch.argv.insert(launch.argv.end(), c.args.begin(), c.args.end());
    launch.workingDir = dir.path();
    launch.env["LD_DEBUG"] = "files";
    const ProcessResult result = test::Run(launch);
    const std::string what = std::string(c.program) + " " + c.args.back();
    ASSERT_FALSE(result.signalled) << what << ": " << result.err;
    for (const char* library :
         {"file=libavcodec.so", "file=libavformat.so", "file=libswscale.so", "file=libavutil.so"}) {
      EXPECT_EQ(result.err.find(library) != std::string::npos, c.loads) << what << ": " << library;
    }
  }
}

TEST(VideoRun, AReplayTwiceWritesTheSameBytes) {
  TempDir dir;
  ASSERT_EQ(RunIn(dir, "roamer",
                  {"--headless", "--record", "s.txt", "--script", "up,wait:0.5,left,left,esc"})
                .Status(),
            0);
  for (const char* name : {"a.mkv", "b.mkv"}) {
    const ProcessResult replay =
        RunIn(dir, "roamer", {"--headless", "--replay", "s.txt", "--video", name});
    ASSERT_EQ(replay.Status(), 0) << replay.err;
  }
  const std::vector<uint8_t> a = ReadFileBytes(dir / "a.mkv");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, ReadFileBytes(dir / "b.mkv"));
  EXPECT_EQ(ReadFileBytes(dir / "a-2.mkv"), ReadFileBytes(dir / "b-2.mkv"));
}

TEST(VideoRun, AWebmIsTheWindowsPictureForItsScale) {
  TempDir dir;
  const std::vector<std::string> script = {"--script", "wait:1,space,wait:0.5", "--", "5"};
  struct Case {
    std::vector<std::string> options;
    int width, height;
  };
  const Case cases[] = {{{"--video", "w.webm"}, 960, 720},
                        {{"--video", "w2.webm", "--scale", "2"}, 640, 480}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), script.begin(), script.end());
    const ProcessResult result = RunIn(dir, "zvkcover", args);
    ASSERT_FALSE(result.signalled) << result.err;
    const DecodedVideo video = Decoded(dir / c.options[1], false);
    EXPECT_EQ(video.codec, "vp9");
    EXPECT_EQ(video.width, c.width);
    EXPECT_EQ(video.height, c.height);
    // One file across the change to the credits: a second and a half at 70 frames a second.
    EXPECT_NEAR(static_cast<double>(video.timesMs.size()), 106.0, 1.0);
    EXPECT_NEAR(static_cast<double>(video.durationMs), 1514.0, 15.0);
    ExpectFrameTimes(video.timesMs, 70);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "w-2.webm"));
  // The cover's first frame, as the window draws it at 3: each picture pixel a 3x3 block.
  DecodedVideo video;
  std::string error;
  ASSERT_TRUE(ReadVideo((dir / "w.webm").string(), true, video, error)) << error;
  EXPECT_EQ(video.pixels.at(0).size(), size_t{960} * 720);
}

// A full disk: a tmpfs of 4 MiB holds the cover's few frames and not the credits' many.
TEST(VideoRun, AVideoThatCannotBeWrittenEndsTheRunWithTheFilesBeforeItWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TempDir dir;
  const std::filesystem::path disk = dir / "disk";
  std::filesystem::create_directory(disk);
  if (mount("zv-video-test", disk.c_str(), "tmpfs", 0, "size=4m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk.string()};
  const ProcessResult result =
      RunIn(dir, "zvkcover",
            {"--headless", "--video", (disk / "v.mkv").string(), "--record", "s.txt", "--script",
             "wait:0.5,space,wait:600", "--", "5"});
  EXPECT_EQ(result.Status(), 2) << result.err;
  EXPECT_NE(result.err.find("zvkcover: cannot write '" + (disk / "v-2.mkv").string() +
                            "': No space left on device"),
            std::string::npos)
      << result.err;
  // The run ended there: a few seconds into the credits' ten minutes, as its recording says.
  const std::string recording = ReadFile(dir / "s.txt");
  int64_t frames = 0;
  for (size_t at = recording.find("\nframes:"); at != std::string::npos;
       at = recording.find("\nframes:", at + 1)) {
    frames += std::stoll(recording.substr(at + 8));
  }
  EXPECT_LT(frames, 60 * 70) << recording;
  EXPECT_NE(recording.find("# the run ended with exit code 2"), std::string::npos) << recording;
  // The cover's file is whole: its frames decode to the last, up to the change to the credits.
  const DecodedVideo cover = Decoded(disk / "v.mkv", false);
  EXPECT_NEAR(static_cast<double>(cover.timesMs.size()), 36.0, 1.0);
  ExpectFrameTimes(cover.timesMs, 70);
}

}  // namespace
}  // namespace test
