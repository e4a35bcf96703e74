// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cost of presenting one frame of the unchained 320x240 mode (scanout, then the DAC into
// ARGB words), against copying the same number of ARGB bytes: the floor any presentation pays.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "pc/scanout.h"
#include "pc/video_bios.h"
#include "tests/support/frame_argb.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr size_t kArgbBytes = size_t{kWidth} * kHeight * 4;

uint16_t Indexed(uint8_t index, uint8_t value) {
  return static_cast<uint16_t>(value << 8 | index);
}

// Mode 13h turned unchained, as the cover's driver does, with a picture in all four planes.
void MakeUnchainedPicture(pc::Vga& vga, pc::VideoBios& bios) {
  bios.SetMode(0x13);
  vga.Out16(pc::port::kSeqIndex, Indexed(0x04, 0x06));
  vga.Out16(pc::port::kSeqIndex, Indexed(0x00, 0x01));
  vga.Out8(pc::port::kMiscOutputWrite, 0xE3);
  vga.Out16(pc::port::kSeqIndex, Indexed(0x00, 0x03));
  vga.Out16(pc::port::kCrtcIndex, Indexed(0x11, 0x0E));
  constexpr uint8_t kTable[10][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x09, 0x41}, {0x10, 0xEA},
                                     {0x11, 0xAC}, {0x12, 0xDF}, {0x14, 0x00}, {0x15, 0xE7},
                                     {0x16, 0x06}, {0x17, 0xE3}};
  for (const auto& pair : kTable) vga.Out16(pc::port::kCrtcIndex, Indexed(pair[0], pair[1]));
  for (int plane = 0; plane < 4; ++plane) {
    vga.Out16(pc::port::kSeqIndex, Indexed(0x02, static_cast<uint8_t>(1 << plane)));
    for (int y = 0; y < kHeight; ++y)
      for (int x = plane; x < kWidth; x += 4)
        vga.WriteWindow(static_cast<uint16_t>(80 * y + x / 4), static_cast<uint8_t>(x * 7 + y * 3));
  }
}

void BM_ScanoutUnchainedToArgb(benchmark::State& state) {
  pc::Vga vga;
  pc::VideoBios bios(vga);
  MakeUnchainedPicture(vga, bios);
  pc::Frame frame;
  std::vector<uint32_t> argb(size_t{kWidth} * kHeight);
  for (auto _ : state) {
    pc::Scanout(vga, frame);
    test::FrameToArgb(frame, argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  if (frame.width != kWidth || frame.height != kHeight) state.SkipWithError("wrong frame size");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kArgbBytes));
}
BENCHMARK(BM_ScanoutUnchainedToArgb);

void BM_ScanoutBaselineMemcpyArgb(benchmark::State& state) {
  std::vector<uint8_t> src(kArgbBytes, 0x5A);
  std::vector<uint8_t> dst(kArgbBytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kArgbBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kArgbBytes));
}
BENCHMARK(BM_ScanoutBaselineMemcpyArgb);

// A copy loop that stays a loop: on some hosts the C library's memcpy of this size is much
// slower than plain cached loads and stores, and this shows the faster floor.
void BM_ScanoutBaselineCopyLoopArgb(benchmark::State& state) {
  std::vector<uint64_t> src(kArgbBytes / 8, 0x5A5A5A5A5A5A5A5Aull);
  std::vector<uint64_t> dst(kArgbBytes / 8);
  for (auto _ : state) {
    const uint64_t* from = src.data();
    uint64_t* to = dst.data();
    for (size_t i = 0; i < src.size(); i += 4) {
      const uint64_t a = from[i], b = from[i + 1], c = from[i + 2], d = from[i + 3];
      benchmark::DoNotOptimize(a);  // keeps the compiler from turning the loop into memcpy
      to[i] = a;
      to[i + 1] = b;
      to[i + 2] = c;
      to[i + 3] = d;
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kArgbBytes));
}
BENCHMARK(BM_ScanoutBaselineCopyLoopArgb);

// The parts on their own, to see where the time goes.
void BM_ScanoutUnchainedOnly(benchmark::State& state) {
  pc::Vga vga;
  pc::VideoBios bios(vga);
  MakeUnchainedPicture(vga, bios);
  pc::Frame frame;
  for (auto _ : state) {
    pc::Scanout(vga, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScanoutUnchainedOnly);

void BM_ScanoutFrameToArgbOnly(benchmark::State& state) {
  pc::Vga vga;
  pc::VideoBios bios(vga);
  MakeUnchainedPicture(vga, bios);
  pc::Frame frame;
  pc::Scanout(vga, frame);
  std::vector<uint32_t> argb(size_t{kWidth} * kHeight);
  for (auto _ : state) {
    test::FrameToArgb(frame, argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScanoutFrameToArgbOnly);

// The other two pictures the window shows every frame: mode 13h and the text mode.
void BM_ScanoutMode13ToArgb(benchmark::State& state) {
  pc::Vga vga;
  pc::VideoBios bios(vga);
  bios.SetMode(0x13);
  for (uint32_t o = 0; o < 64000; ++o)
    vga.WriteWindow(static_cast<uint16_t>(o), static_cast<uint8_t>(o * 13));
  pc::Frame frame;
  std::vector<uint32_t> argb(64000);
  for (auto _ : state) {
    pc::Scanout(vga, frame);
    test::FrameToArgb(frame, argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScanoutMode13ToArgb);

void BM_ScanoutTextToArgb(benchmark::State& state) {
  pc::Vga vga;
  pc::VideoBios bios(vga);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col)
      vga.SetText(col, row,
                  pc::TextCell{static_cast<uint8_t>(33 + (row * 80 + col) % 200),
                               static_cast<uint8_t>(row * 16 + col)});
  pc::Frame frame;
  std::vector<uint32_t> argb(720 * 400);
  for (auto _ : state) {
    pc::Scanout(vga, frame);
    test::FrameToArgb(frame, argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScanoutTextToArgb);

}  // namespace
