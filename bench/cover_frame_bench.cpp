// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One frame of the cover's animation, as the display gets it: the ramp rewritten, the whole
// palette uploaded, the picture scanned out and turned into host pixels. Measured beside a
// plain copy of the same 320x240 RGBA frame, the least any presentation of it could cost;
// the ratio of the two is reported by BM_CoverFrame as "x_copy".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "cover/colour_ramp.h"
#include "cover/graphics/mode_x.h"
#include "host/machine.h"
#include "pc/scanout.h"
#include "tests/support/frame_argb.h"

namespace {

constexpr size_t kPixels = 320 * 240;

class CoverFrameFixture {
 public:
  CoverFrameFixture() : machine_(host::RunDescription{}), modeX_(machine_), argb_(kPixels) {
    modeX_.EnterModeX();
    // A picture that uses every ramp entry.
    for (int16_t y = 0; y < 240; ++y) {
      for (int16_t x = 0; x < 320; ++x) {
        modeX_.PutPixelX(x, y, 0, static_cast<uint16_t>(32 + (x + y) % 224));
      }
    }
    modeX_.GetPalette(palette_);
  }

  void Frame(uint16_t offset) {
    cover::SetRamp(palette_, offset);
    modeX_.SetPalette(palette_);
    pc::Scanout(machine_.vga(), frame_);
    test::FrameToArgb(frame_, argb_.data());
    benchmark::DoNotOptimize(argb_.data());
  }

 private:
  host::Machine machine_;
  cover::ModeX modeX_;
  cover::PaletteBuffer palette_{};
  pc::Frame frame_;
  std::vector<uint32_t> argb_;
};

// Source and destination half a page apart: buffers whose distance is a small multiple of
// 4 KiB make the copy many times slower on some processors, and the baseline should be the
// fast case.
class RgbaCopy {
 public:
  RgbaCopy() : storage_(2 * kPixels + kHalfPageWords, 0xFF336699u) {}
  void Copy() {
    uint32_t* to = storage_.data() + kPixels + kHalfPageWords;
    std::memcpy(to, storage_.data(), kPixels * sizeof(uint32_t));
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }

 private:
  static constexpr size_t kHalfPageWords = 2048 / sizeof(uint32_t);
  std::vector<uint32_t> storage_;
};

// Seconds per call of f, over enough calls to fill a few milliseconds.
template <typename F>
double SecondsPerCall(F&& f, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / calls;
}

void BM_CoverFrame(benchmark::State& state) {
  auto fixture = std::make_unique<CoverFrameFixture>();  // the machine is too big for a stack
  CoverFrameFixture& cover = *fixture;
  RgbaCopy copy;
  uint16_t offset = 1;
  for (auto _ : state) {
    cover.Frame(offset);
    offset = static_cast<uint16_t>(offset == 255 ? 1 : offset + 1);
  }
  // The two side by side in the same process, interleaved so both see the same machine state.
  double frameTotal = 0, copyTotal = 0;
  for (int round = 0; round < 5; ++round) {
    frameTotal +=
        SecondsPerCall([&](int i) { cover.Frame(static_cast<uint16_t>(1 + i % 255)); }, 200);
    copyTotal += SecondsPerCall([&](int) { copy.Copy(); }, 2000);
  }
  state.counters["x_copy"] = frameTotal / copyTotal;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CoverFrame)->Unit(benchmark::kMicrosecond);

void BM_RgbaFrameCopy(benchmark::State& state) {
  RgbaCopy copy;
  for (auto _ : state) copy.Copy();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kPixels * sizeof(uint32_t)));
}
BENCHMARK(BM_RgbaFrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
