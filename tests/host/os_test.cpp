// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The operating system's calls that carry a rule of their own: the wait on standard input (a
// window that reads a pipe waits there between frames, so a wait must last the time it is given,
// however short, and end as soon as bytes come), and WriteAll (every byte reaches the descriptor
// through interrupted and partial writes, and a failing descriptor reports how far the write got
// and why it stopped).
#include "host/os/os.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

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

void Nothing(int) {}

// The pipe holds far less than is written, so the write blocks with nothing written; signals
// without SA_RESTART then interrupt it (EINTR) before a reader drains the pipe.
TEST(WriteAll, RetriesInterruptedAndPartialWrites) {
  struct sigaction quiet {};
  quiet.sa_handler = Nothing;
  sigemptyset(&quiet.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGUSR1, &quiet, &saved), 0);

  test::HostPipe pipe;
  std::string bytes(1 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);

  const pthread_t writer = ::pthread_self();
  std::string arrived;
  std::thread reader([&] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::pthread_kill(writer, SIGUSR1);
    }
    for (std::string some; !(some = pipe.ReadSome()).empty();) arrived += some;
  });
  const size_t written = WriteAll(pipe.WriteEnd(), bytes);
  pipe.CloseWrite();
  reader.join();
  ::sigaction(SIGUSR1, &saved, nullptr);

  EXPECT_EQ(written, bytes.size());
  EXPECT_TRUE(arrived == bytes) << arrived.size() << " bytes arrived of " << bytes.size();
}

TEST(WriteAll, StopsAtAFaultWithWhatWentOut) {
  test::HostPipe pipe;
  errno = 0;
  EXPECT_EQ(WriteAll(pipe.ReadEnd(), std::string_view("x")), 0u);
  EXPECT_EQ(errno, EBADF);

  // A full pipe that does not wait: what fits goes out, then the write stops with EAGAIN.
  ASSERT_EQ(::fcntl(pipe.WriteEnd(), F_SETFL, O_NONBLOCK), 0);
  const int holds = ::fcntl(pipe.WriteEnd(), F_GETPIPE_SZ);
  ASSERT_GT(holds, 0);
  const std::string bytes(static_cast<size_t>(holds) * 2, 'b');
  EXPECT_EQ(WriteAll(pipe.WriteEnd(), bytes), static_cast<size_t>(holds));
  EXPECT_EQ(errno, EAGAIN);
}

}  // namespace
}  // namespace host
