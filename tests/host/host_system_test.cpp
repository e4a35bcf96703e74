// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's wait on standard input: a window that reads a pipe waits there between frames, so a
// wait must last the time it is given, however short, and end as soon as bytes come.
#include "host/host_system.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/host_pipe.h"

namespace host {
namespace {

using std::chrono::steady_clock;

TEST(HostReadable, AnIdlePipeIsWaitedOnForAllOfTheTimeEvenBelowAMillisecond) {
  const test::HostPipe pipe;
  for (const pc::TimeNs timeoutNs :
       {pc::TimeNs{300'000}, pc::TimeNs{900'000}, pc::TimeNs{2'500'000}}) {
    const auto start = steady_clock::now();
    EXPECT_FALSE(HostReadable(pipe.ReadEnd(), timeoutNs));
    const auto waitedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(steady_clock::now() - start).count();
    EXPECT_GE(waitedNs, timeoutNs) << "a wait of " << timeoutNs << " ns";
  }
}

TEST(HostReadable, BytesAndTheEndAreReadableAtOnce) {
  test::HostPipe pipe;
  pipe.Put("k");
  EXPECT_TRUE(HostReadable(pipe.ReadEnd(), 10'000'000'000));
  pipe.Drain();
  pipe.CloseWrite();
  const auto start = steady_clock::now();
  EXPECT_TRUE(HostReadable(pipe.ReadEnd(), 10'000'000'000));
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace host
