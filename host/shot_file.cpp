// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shots as the host's files: each written whole or not at all, and names claimed by creating
// them, so that no shot replaces another or a file of the user's.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/free_names.h"
#include "host/os/os.h"
#include "host/shot.h"

namespace host {

// The bytes go to a fresh file beside the target, which then takes the target's name, so a
// reader never sees half a shot and a failed write leaves nothing behind.
bool StoreShotBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  // The name is claimed by creating it; one left behind by an earlier run of the same process
  // id makes the next attempt take the next number.
  const std::filesystem::path target = HostPath(path);
  const std::filesystem::path dir = target.parent_path();
  const auto tempOf = [&](int attempt) {
    return dir / HostPath("." + Utf8Path(target.filename()) + "." +
                          std::to_string(HostProcessId()) + "." + std::to_string(attempt) + ".tmp");
  };
  int fd = -1;
  const FreeNumber attempt = ClaimFreeNumber(0, 99, [&](int number) {
    fd = CreateNewFile(tempOf(number));
    return fd < 0 ? errno : 0;
  });
  if (attempt.failure != 0) {
    error = CannotWriteShot(path, std::strerror(attempt.failure));
    return false;
  }
  const std::filesystem::path temp = tempOf(attempt.number);
  bool ok = WriteAll(fd, bytes) == bytes.size();
  int savedErrno = errno;
  if (!CloseFile(fd) && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && !RenameReplacing(temp, target)) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    RemoveFile(temp);
    error = CannotWriteShot(path, std::strerror(savedErrno));
  }
  return ok;
}

int ClaimShotFile(const std::string& path) {
  // Created, not opened: whatever is there (a file, a link) stays as it is.
  const int fd = CreateNewFile(HostPath(path));
  if (fd < 0) return errno;
  CloseFile(fd);
  return 0;
}

void RemoveShotFile(const std::string& path) {
  RemoveFile(HostPath(path));
}

}  // namespace host
