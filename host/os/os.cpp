// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What every system's side shares, over the calls that each makes (os.h).
#include "host/os/os.h"

#include <cerrno>

namespace host {

// Builds whole-buffer reads and writes by repeating the single calls that each system's side
// provides, and compares files by identity. Files whose device and inode are unknown do not count
// as the same.
bool SameHostFile(const HostFileInfo& a, const HostFileInfo& b) {
  return a.identified && b.identified && a.device == b.device && a.inode == b.inode;
}

bool ReadFull(int fd, std::span<uint8_t> buffer, size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    const int64_t n = ReadFromFile(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0) return false;
    // The end of the file is no fault: the result is true and got may be short.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

namespace {

size_t WriteBytes(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const int64_t n = WriteToFile(fd, bytes + done, size - done);
    if (n < 0) break;
    // Trying again could loop forever, and errno would hold an unrelated value.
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

}  // namespace host
