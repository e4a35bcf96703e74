// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A host pipe for a test: standard handles of a PC or of a child process, bytes put in and read
// back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace test {

// A pipe whose ends close with it. Both ends are close-on-exec, so a child process gets only the
// end it is handed (as its standard input, say), and sees the pipe end when the test closes it.
class HostPipe {
 public:
  HostPipe();  // throws when there is no pipe
  ~HostPipe();
  HostPipe(const HostPipe&) = delete;
  HostPipe& operator=(const HostPipe&) = delete;

  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void CloseRead() { CloseOne(0); }
  void CloseWrite() { CloseOne(1); }

  // Writes all of the bytes (at most what a pipe holds, 64 KiB); throws when they do not fit.
  void Put(std::string_view bytes) const;
  // Everything written so far, without waiting (the write end may stay open).
  std::string Drain() const;
  // What one read gives: waits for the first bytes; empty at the end.
  std::string ReadSome() const;

 private:
  void CloseOne(size_t end);
  std::array<int, 2> fds_{-1, -1};
};

}  // namespace test
