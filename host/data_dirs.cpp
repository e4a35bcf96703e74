// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/data_dirs.h"

#include <algorithm>

#include "host/os/os.h"

#ifndef ZV_DATA_DIR
// Gathers the places to search in order of preference, from the executable's path and the
// configured directory, then drops repeats so that each place keeps its earliest rank.
#define ZV_DATA_DIR "/usr/share/games/zorbvelk"
#endif

namespace host {

namespace fs = std::filesystem;

std::vector<fs::path> DataDirsFor(const fs::path& executable, const fs::path& configuredDir) {
  std::vector<fs::path> candidates;
  if (executable.is_absolute() && executable.has_parent_path()) {
    const fs::path dir = executable.parent_path().lexically_normal();
    candidates.push_back(dir);
    if (!configuredDir.empty()) {
      // An executable at /usr/games/zorbvelk has the prefix /usr, which gives /usr/share/zorbvelk
      // and then /usr/share/games/zorbvelk.
      const fs::path prefix = dir.parent_path();  // "/" stays "/"
      candidates.push_back((prefix / "share/zorbvelk").lexically_normal());
      candidates.push_back((prefix / "share/games/zorbvelk").lexically_normal());
    }
  }
  if (!configuredDir.empty()) candidates.push_back(configuredDir.lexically_normal());

  std::vector<fs::path> dirs;
  for (fs::path& dir : candidates) {
    // Paths compare by their elements, not by what is on the disk, so the candidates must be
    // normalised first. For that executable, the default configured directory equals the third
    // candidate and is dropped.
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(std::move(dir));
  }
  return dirs;
}

std::vector<std::string> DataDirs() {
  std::vector<std::string> dirs;
  for (const fs::path& dir : DataDirsFor(ExecutablePath(), ZV_DATA_DIR)) {
    dirs.push_back(Utf8Path(dir));
  }
  return dirs;
}

}  // namespace host
