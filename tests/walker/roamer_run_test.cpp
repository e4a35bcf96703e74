// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The real roamer executable, run headless through the script and with redirected input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/host_pipe.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/walker/expected_screen.h"

namespace walker::test {
namespace {

const std::string kRoamer = std::string(ZV_BINARY_DIR) + "/roamer";

class RoamerRun : public ::testing::Test {
 protected:
  // Runs roamer with the arguments, its standard input the bytes or else /dev/null.
  static ::test::ProcessResult Roamer(const std::vector<std::string>& args,
                                      std::optional<std::string> input = std::nullopt) {
    ::test::ProcessLaunch launch;
    launch.argv = {kRoamer};
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    launch.input = std::move(input);
    return ::test::Run(launch);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  ::test::TempDir dir_;
};

struct Shot {
  std::string file;
  int col, row;  // where the player stands when it is taken
};

TEST_F(RoamerRun, EveryScreenIsExactlyTheWindowOfTheMap) {
  // Up to the wall, then along it to the left, with a shot after every key.
  std::string script = "shot:" + Path("s0.png");
  std::vector<Shot> shots = {{"s0.png", 15, 15}};
  int col = 15, row = 15;
  auto press = [&](const char* key, int dCol, int dRow) {
    const int c = col + dCol, r = row + dRow;
    if (ExpectedTile(c, r) != 2 && c >= 6 && c <= 24 && r >= 6 && r <= 24) {
      col = c;
      row = r;
    }
    const std::string file = "s" + std::to_string(shots.size()) + ".png";
    script += std::string(",") + key + ",shot:" + Path(file);
    shots.push_back({file, col, row});
  };
  press("down", 0, 1);
  for (int i = 0; i < 10; ++i) press("up", 0, -1);
  for (int i = 0; i < 10; ++i) press("left", -1, 0);
  press("char:M", 1, 0);
  script += ",esc";

  const ::test::ProcessResult run = Roamer({"--headless", "--script", script});
  EXPECT_EQ(run.Status(), 0) << run.err;
  for (const Shot& s : shots) {
    ::test::PngContents png;
    std::string error;
    ASSERT_TRUE(::test::ReadIndexedPng(Path(s.file), png, error)) << s.file << ": " << error;
    ASSERT_EQ(png.width, 320u);
    ASSERT_EQ(png.height, 200u);
    ASSERT_EQ(png.pixels, ExpectedScreen(s.col, s.row))
        << s.file << " at " << s.col << ", " << s.row;
  }
  // The palette is the mode's default one, widened from six bits.
  ::test::PngContents first;
  std::string error;
  ASSERT_TRUE(::test::ReadIndexedPng(Path("s0.png"), first, error));
  ASSERT_EQ(first.palette.size(), 256u);
  auto widen = [](int c) { return static_cast<uint8_t>((c << 2) | (c >> 4)); };
  EXPECT_EQ(first.palette[2], (std::array<uint8_t, 3>{0, widen(42), 0}));
  EXPECT_EQ(first.palette[7], (std::array<uint8_t, 3>{widen(42), widen(42), widen(42)}));
  EXPECT_EQ(first.palette[141], (std::array<uint8_t, 3>{widen(24), widen(28), widen(14)}));
  EXPECT_EQ(first.palette[248], (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(RoamerRun, RedirectedInputWalksAndItsEndEndsTheProgram) {
  const ::test::ProcessResult walked = Roamer({"--headless"}, "HHHK\x1b");
  EXPECT_EQ(walked.Status(), 0);
  EXPECT_EQ(walked.out, "") << "only a fatal error writes to standard output";
  EXPECT_EQ(Roamer({"--headless"}, "HHHK").Status(), 0) << "the end of the input";
  EXPECT_EQ(Roamer({"--headless", "--script", "up,up"}).Status(), 0) << "the end of the script";
  EXPECT_EQ(Roamer({"--headless", "--script", "up,wait:1,esc", "extra", "words"}).Status(), 0)
      << "a command tail is ignored";
}

// A script is the keyboard: standard input is not read for keys, whatever the caller left there.
TEST_F(RoamerRun, AScriptIsTheKeyboardWhateverStandardInputHolds) {
  const auto shows = [&](const std::string& file, int col, int row) {
    ::test::PngContents png;
    std::string error;
    return ::test::ReadIndexedPng(Path(file), png, error) && png.pixels == ExpectedScreen(col, row);
  };
  // Keys on standard input that would walk the player left, and their end, which would end
  // the walk: the script's keys are taken instead.
  const ::test::ProcessResult run =
      Roamer({"--headless", "--script", "up,shot:" + Path("up.png") + ",esc"}, "KKKK");
  EXPECT_EQ(run.Status(), 0) << run.err;
  EXPECT_TRUE(shows("up.png", 15, 14));

  // Standard input an open pipe that never brings anything: the run follows its script and
  // ends. (Should it wait for the pipe instead, the pipe is closed after ten seconds.)
  ::test::HostPipe input;
  ::test::ProcessLaunch launch;
  launch.argv = {kRoamer, "--headless", "--script", "up,shot:" + Path("piped.png") + ",esc"};
  launch.stdinFd = input.ReadEnd();
  const auto started = std::chrono::steady_clock::now();
  std::atomic<bool> ended{false};
  std::thread closer([&] {
    while (!ended && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    input.CloseWrite();
  });
  ::test::Process child(launch);
  const ::test::ProcessResult piped = child.Wait();
  const auto took = std::chrono::steady_clock::now() - started;
  ended = true;
  closer.join();
  EXPECT_EQ(piped.Status(), 0) << piped.err;
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_TRUE(shows("piped.png", 15, 14));
}

}  // namespace
}  // namespace walker::test
