// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One full redraw of the walker's window (121 cells and the player, 122 blocks of 15 by 15)
// against a plain copy of the same 27,450 bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "host/machine.h"
#include "walker/walker.h"

namespace {

// Sizes the copy buffers and both throughput figures, so redraw and copy are reported over the
// same byte count; it has to follow the number of blocks drawn.
constexpr size_t kRedrawBytes = 122 * 15 * 15;

// Both standard streams are declared consoles outright, so this setting does not depend on how the
// benchmark's own output is redirected.
std::unique_ptr<host::Machine> HeadlessMachine() {
  host::RunDescription config;
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = true;
  return std::make_unique<host::Machine>(std::move(config));
}

void BM_WalkerFullRedraw(benchmark::State& state) {
  auto machine = HeadlessMachine();
  walker::Walker program(*machine);
  // Runs before the loop, so start-up is not part of the measured time.
  program.StartUp();
  for (auto _ : state) {
    program.DrawWindow();
    program.DrawPlayer();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kRedrawBytes));
}
BENCHMARK(BM_WalkerFullRedraw);

void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  std::vector<uint8_t> from(kRedrawBytes, 7), to(kRedrawBytes);
  for (auto _ : state) {
    // Lets the source pointer escape, so with the clobber below the compiler must assume the bytes
    // may change and repeat the copy on each pass.
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), kRedrawBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(kRedrawBytes));
}
BENCHMARK(BM_PlainCopyOfTheSameBytes);

// Both in one benchmark, alternating, so the ratio comes from one run on one machine state.
void BM_WalkerRedrawOverPlainCopy(benchmark::State& state) {
  auto machine = HeadlessMachine();
  walker::Walker program(*machine);
  program.StartUp();
  std::vector<uint8_t> from(kRedrawBytes, 7), to(kRedrawBytes);
  // One copy is short beside the cost of reading the clock, so 64 of them (1,756,800 bytes) share
  // one pair of readings.
  constexpr int kCopiesPerRound = 64;
  int64_t redrawNs = 0, copyNs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    program.DrawWindow();
    program.DrawPlayer();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopiesPerRound; ++i) {
      benchmark::DoNotOptimize(from.data());
      std::memcpy(to.data(), from.data(), kRedrawBytes);
      benchmark::ClobberMemory();
    }
    auto t2 = std::chrono::steady_clock::now();
    redrawNs += std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
    copyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(t2 - t1).count();
  }
  // Still a total over all iterations, now for one copy each; kAvgIterations does the second
  // division. With 10 iterations, copyNs 640,000 gives 10,000 here and memcpy_ns 1,000.
  const double copyPerRound = static_cast<double>(copyNs) / kCopiesPerRound;
  state.counters["redraw_ns"] =
      benchmark::Counter(static_cast<double>(redrawNs), benchmark::Counter::kAvgIterations);
  state.counters["memcpy_ns"] =
      benchmark::Counter(copyPerRound, benchmark::Counter::kAvgIterations);
  // Both operands are totals over the same iterations, so the count cancels: redrawNs 50,000 over
  // 10,000 gives 5. A copy time of zero reports 0 instead of dividing.
  state.counters["ratio"] = copyPerRound > 0 ? static_cast<double>(redrawNs) / copyPerRound : 0.0;
}
BENCHMARK(BM_WalkerRedrawOverPlainCopy);

}  // namespace
