// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shots as the host's files: each written whole or not at all, and names claimed by creating
// them, so that no shot replaces another or a file of the user's.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/os/os.h"
#include "host/shot.h"

namespace host {

namespace {

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

}  // namespace

// The bytes go to a fresh file beside the target, which then takes the target's name, so a
// reader never sees half a shot and a failed write leaves nothing behind.
bool StoreShotBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  // The name is claimed by creating it; one left behind by an earlier run of the same process
  // id makes the next attempt take the next number.
  const std::filesystem::path target = HostPath(path);
  const std::filesystem::path dir = target.parent_path();
  int fd = -1;
  std::filesystem::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir / HostPath("." + Utf8Path(target.filename()) + "." +
                          std::to_string(HostProcessId()) + "." + std::to_string(attempt) + ".tmp");
    fd = CreateNewFile(temp);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot write " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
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
    error = "cannot write " + Quoted(path) + ": " + std::strerror(savedErrno);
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

std::optional<std::string> ClaimFreeShotName(const std::string& wanted, std::string& error) {
  const std::filesystem::path wantedPath = HostPath(wanted);
  std::string name = wanted;
  for (int number = 1; number <= 1000000; ++number) {
    const int failure = ClaimShotFile(name);
    if (failure == 0) return name;
    if (failure != EEXIST) {
      error = "cannot write " + Quoted(name) + ": " + std::strerror(failure);
      return std::nullopt;
    }
    std::filesystem::path next = wantedPath;
    next.replace_filename(HostPath(Utf8Path(wantedPath.stem()) + "-" + std::to_string(number) +
                                   Utf8Path(wantedPath.extension())));
    name = Utf8Path(next);
  }
  error = "cannot write " + Quoted(wanted) + ": no free name is left beside it";
  return std::nullopt;
}

}  // namespace host
