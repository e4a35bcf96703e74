// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/host_io.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>

namespace pc {

namespace {

size_t WriteBytes(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
#ifdef _WIN32
    // The C library's write takes an unsigned count: a larger one goes out in pieces.
    const unsigned piece = static_cast<unsigned>(std::min<size_t>(size - done, size_t{1} << 30));
    const int n = ::_write(fd, bytes + done, piece);
#else
    const ssize_t n = ::write(fd, bytes + done, size - done);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (n == 0) {
      errno = EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

size_t WriteAll(int fd, std::span<const uint8_t> bytes) {
  return WriteBytes(fd, bytes.data(), bytes.size());
}

size_t WriteAll(int fd, std::string_view text) {
  return WriteBytes(fd, text.data(), text.size());
}

}  // namespace pc
