// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover's display layer: loading the picture, and the two framed panels drawn with
// FillRectX against the same rectangles plotted a pixel at a time with PutPixelX.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "cover/cover_picture.h"
#include "cover/graphics/mode_x.h"
#include "host/machine.h"
#include "pc/startup.h"

namespace {

struct Rect {
  int16_t left, top, right, bottom;
  uint8_t colour;
};

// The cover's frames: each panel a border fill and its interior.
constexpr Rect kPanels[] = {
    {9, 9, 146, 81, 0}, {10, 10, 145, 80, 1}, {19, 199, 301, 236, 0}, {20, 200, 300, 235, 1}};

int64_t PanelPixels() {
  int64_t pixels = 0;
  for (const Rect& r : kPanels) pixels += int64_t{r.right - r.left} * (r.bottom - r.top);
  return pixels;
}

// The build writes PLASPIC.DAT into the top of the build tree; the benchmark runs from bench/.
std::vector<std::string> DataDirs() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return {exe.parent_path().string(), exe.parent_path().parent_path().string()};
}

struct Pc {
  Pc() {
    host::RunDescription config;
    config.dataDirs = DataDirs();
    config.host.stdoutIsConsole = false;
    machine = std::make_unique<host::Machine>(config);
    modeX = std::make_unique<cover::ModeX>(*machine);
    modeX->EnterModeX();
  }
  std::unique_ptr<host::Machine> machine;
  std::unique_ptr<cover::ModeX> modeX;
};

void BM_EnterModeX(benchmark::State& state) {
  Pc pc;
  for (auto _ : state) pc.modeX->EnterModeX();
}
BENCHMARK(BM_EnterModeX);

void BM_LoadCoverPicture(benchmark::State& state) {
  Pc pc;
  for (auto _ : state) {
    uint16_t result = 0;
    try {
      result = cover::LoadCoverPicture(*pc.machine, *pc.modeX);
    } catch (const pc::ProgramEnd& end) {
      state.SkipWithError("the picture file is short or unreadable");
      break;
    }
    if (result != 0) {
      state.SkipWithError("PLASPIC.DAT not found beside the benchmark or above it");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_LoadCoverPicture)->Unit(benchmark::kMicrosecond);

void BM_PanelsFillRectX(benchmark::State& state) {
  Pc pc;
  for (auto _ : state) {
    for (const Rect& r : kPanels)
      pc.modeX->FillRectX(r.left, r.top, r.right, r.bottom, 0, r.colour);
  }
  state.SetItemsProcessed(state.iterations() * PanelPixels());
}
BENCHMARK(BM_PanelsFillRectX)->Unit(benchmark::kMicrosecond);

void BM_PanelsPutPixelX(benchmark::State& state) {
  Pc pc;
  for (auto _ : state) {
    for (const Rect& r : kPanels) {
      for (int16_t y = r.top; y < r.bottom; ++y) {
        for (int16_t x = r.left; x < r.right; ++x) pc.modeX->PutPixelX(x, y, 0, r.colour);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * PanelPixels());
}
BENCHMARK(BM_PanelsPutPixelX)->Unit(benchmark::kMicrosecond);

}  // namespace
