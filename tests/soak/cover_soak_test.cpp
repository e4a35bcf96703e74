// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover with a time-out of 0 left running for one simulated hour at 70 frames a second:
// 252,000 frames of colour cycling, in which not one byte of display memory changes after the
// first minute (the motion is all in the palette, and no count is drawn), and after which the
// process holds no more memory than after that first minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cover/cover.h"
#include "host/clock.h"
#include "host/machine.h"
#include "pc/startup.h"
#include "tests/soak/resident_memory.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/test_machine.h"

namespace {

constexpr int kFps = 70;
constexpr int kSeconds = 3600;

// The four planes into bytes, whose storage the caller keeps, so that looking allocates nothing.
void CopyDisplayMemory(const pc::Vga& vga, std::vector<uint8_t>& bytes) {
  for (int plane = 0; plane < 4; ++plane) {
    std::copy_n(vga.PlaneData(plane), pc::Vga::kPlaneSize,
                bytes.begin() + static_cast<std::ptrdiff_t>(plane) * pc::Vga::kPlaneSize);
  }
}

bool SameDisplayMemory(const pc::Vga& vga, const std::vector<uint8_t>& bytes) {
  for (int plane = 0; plane < 4; ++plane) {
    if (!std::equal(vga.PlaneData(plane), vga.PlaneData(plane) + pc::Vga::kPlaneSize,
                    bytes.begin() + static_cast<std::ptrdiff_t>(plane) * pc::Vga::kPlaneSize)) {
      return false;
    }
  }
  return true;
}

TEST(CoverSoak, AnHourOfCyclingWithTimeoutZeroKeepsItsMemoryFlat) {
  // The hour passes with no key; the script then runs out and the run ends as on a closed
  // window.
  host::RunDescription config = test::ConsoleConfig("zvkcover", "wait:" + std::to_string(kSeconds));
  config.program.closeExitCode = 255;
  config.dataDirs = {ZV_BINARY_DIR};  // the shipped FONT7X7.DAT and PLASPIC.DAT
  // Headless, each idle point's wait is one simulated frame: the frontend counts them, and
  // keeps nothing of what it shows.
  test::FakeFrontend frontend;
  frontend.keepShown = false;
  host::Machine machine(std::move(config), frontend,
                        std::make_unique<host::SimulatedClock>(host::ClockSettings{kFps, {}}));
  cover::Cover program(machine);
  // The samples' storage is taken before the run, so that sampling itself adds nothing.
  std::vector<int64_t> rss;
  rss.reserve(kSeconds / 60 + 1);
  std::vector<uint8_t> firstMinute(4 * pc::Vga::kPlaneSize, 0xA5);
  int displayChanges = 0;
  // Run the sampling's own code once, so that its first use does not count as growth.
  (void)soak::ResidentBytes();
  (void)SameDisplayMemory(machine.vga(), firstMinute);
  // At the wait of each simulated minute's last frame.
  frontend.passTime = [&](pc::TimeNs) {
    if (frontend.idles % (60 * kFps) != 0) return;
    rss.push_back(soak::ResidentBytes());
    if (rss.size() == 1) {
      CopyDisplayMemory(machine.vga(), firstMinute);
    } else if (!SameDisplayMemory(machine.vga(), firstMinute)) {
      ++displayChanges;
    }
  };

  int code = -1;
  try {
    program.Run("0");
  } catch (const pc::ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 255);

  // Every frame of the hour was an idle point of the cover wait.
  EXPECT_GE(frontend.idles, int64_t{kSeconds} * kFps);
  EXPECT_LE(frontend.idles, int64_t{kSeconds} * kFps + 2);
  // Still the cover in its mode, the wait not timed out, its picture and lettering untouched.
  const pc::Frame& frame = machine.CurrentFrame();
  EXPECT_FALSE(frame.textMode);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 240);
  EXPECT_EQ(program.Timeout, 0);
  EXPECT_FALSE(program.TimedOut);
  EXPECT_EQ(displayChanges, 0);

  ASSERT_EQ(rss.size(), static_cast<size_t>(kSeconds / 60));
  int64_t highest = 0;
  for (int64_t r : rss) highest = std::max(highest, r);
  const int64_t first = rss.front(), last = rss.back();
  std::printf("resident memory: minute 1 %lld KiB, minute 60 %lld KiB, highest %lld KiB\n",
              static_cast<long long>(first / 1024), static_cast<long long>(last / 1024),
              static_cast<long long>(highest / 1024));
  ::testing::Test::RecordProperty("rss_minute1_kib", std::to_string(first / 1024));
  ::testing::Test::RecordProperty("rss_minute60_kib", std::to_string(last / 1024));
  // Flat: nothing grows with the frames. A few pages of slack for the allocator's own moves.
  EXPECT_LE(last - first, 64 * 1024);
  EXPECT_LE(highest - first, 64 * 1024);
}

}  // namespace
