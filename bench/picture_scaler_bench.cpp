// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window's framebuffer picture at 960x720 (picture_scaler.h: both scaling steps in one
// pass): a whole picture of each mode, and the band that the credits' blinking cursor redraws,
// against a plain copy of a whole 960x720 picture's bytes, the least any whole redraw pays.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/frame_change.h"
#include "host/letterbox.h"
#include "host/picture_scaler.h"

namespace {

constexpr int kWindowW = 960, kWindowH = 720;

pc::Frame Pattern(int width, int height) {
  pc::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
  }
  return frame;
}

void Scale(benchmark::State& state, int width, int height, pc::PixelAspect aspect,
           host::RowBand frameRows) {
  const pc::Frame frame = Pattern(width, height);
  const host::Letterbox box = host::ComputeLetterbox(width, height, aspect, kWindowW, kWindowH);
  host::PictureScaler scaler;
  scaler.Prepare(width, height, box);
  const host::RowBand rows = scaler.PictureRowsOf(frameRows);
  std::array<uint32_t, 256> colours{};
  for (uint32_t i = 0; i < 256; ++i) colours[i] = i * 0x010203u;
  std::vector<uint32_t> picture(static_cast<size_t>(kWindowW) * kWindowH);
  for (auto _ : state) {
    scaler.Draw(
        frame, colours, rows,
        reinterpret_cast<uint8_t*>(picture.data() + static_cast<size_t>(rows.first) * kWindowW),
        kWindowW * 4);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = rows.count;
}

void BM_PictureCover320x240Whole(benchmark::State& state) {
  Scale(state, 320, 240, {1, 1}, {0, 240});
}
BENCHMARK(BM_PictureCover320x240Whole);

void BM_PictureWalker320x200Whole(benchmark::State& state) {
  Scale(state, 320, 200, {5, 6}, {0, 200});
}
BENCHMARK(BM_PictureWalker320x200Whole);

void BM_PictureText720x400Whole(benchmark::State& state) {
  Scale(state, 720, 400, {20, 27}, {0, 400});
}
BENCHMARK(BM_PictureText720x400Whole);

// Row 18's underline cursor: scan lines 13 and 14 of a 16-line cell.
void BM_PictureText720x400CursorBand(benchmark::State& state) {
  Scale(state, 720, 400, {20, 27}, {17 * 16 + 13, 2});
}
BENCHMARK(BM_PictureText720x400CursorBand);

void BM_PictureBaselineMemcpy960x720(benchmark::State& state) {
  const size_t bytes = size_t{kWindowW} * kWindowH * 4;
  std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PictureBaselineMemcpy960x720);

// What a presenter pays to find the rows that changed: the credits with the cursor's two lines.
void BM_ChangedRowsOfTheCursor(benchmark::State& state) {
  const pc::Frame before = Pattern(720, 400);
  pc::Frame after = before;
  for (int y = 17 * 16 + 13; y < 17 * 16 + 15; ++y) after.pixels[static_cast<size_t>(y) * 720] ^= 1;
  for (auto _ : state) benchmark::DoNotOptimize(host::ChangedRows(before, after));
}
BENCHMARK(BM_ChangedRowsOfTheCursor);

}  // namespace
