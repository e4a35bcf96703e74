// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/support/host_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

HostPipe::HostPipe() {
  if (::pipe2(fds_.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

HostPipe::~HostPipe() {
  CloseRead();
  CloseWrite();
}

void HostPipe::Put(std::string_view bytes) const {
  if (::write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("short write to a pipe");
  }
}

std::string HostPipe::Drain() const {
  // The flags are put back after the loop, so that a later ReadSome waits again as before.
  const int flags = ::fcntl(fds_[0], F_GETFL);
  ::fcntl(fds_[0], F_SETFL, flags | O_NONBLOCK);
  std::string out;
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
    // Ends on an empty pipe, where the non-blocking read gives -1, as well as on a closed write
    // end, where it gives 0.
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::fcntl(fds_[0], F_SETFL, flags);
  return out;
}

std::string HostPipe::ReadSome() const {
  char buffer[4096];
  const ssize_t n = ::read(fds_[0], buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

void HostPipe::CloseOne(size_t end) {
  // The -1 marks an end as closed, so closing it by hand and again in the destructor never closes
  // a descriptor number that has since been reused.
  if (fds_[end] >= 0) ::close(fds_[end]);
  fds_[end] = -1;
}

}  // namespace test
