// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The resident memory of this process, as the kernel counts it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace soak {

// Resident bytes from /proc/self/statm (its second field counts pages); 0 where it is missing.
// Reads into a buffer on the stack: a sample must not allocate, or sampling would be the growth
// it measures (a sanitizer's allocator keeps freed blocks for a while).
inline int64_t ResidentBytes() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  char* end = nullptr;
  std::strtoll(text, &end, 10);                            // total size
  const long long pages = std::strtoll(end, nullptr, 10);  // resident
  return static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
}

}  // namespace soak
