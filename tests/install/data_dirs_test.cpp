// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the programs look for their data files, around their own executable.

#include "host/data_dirs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Dirs = std::vector<fs::path>;

struct Case {
  const char* executable;
  const char* configured;
  Dirs expected;
};

TEST(DataDirs, BesideTheExecutableThenBothLayoutsAroundItThenTheConfiguredOne) {
  const Case cases[] = {
      // Any prefix: the programs in PREFIX/bin, a build configured for /usr/local.
      {"/opt/zv/bin/zvkcover",
       "/usr/local/share/zorbvelk",
       {"/opt/zv/bin", "/opt/zv/share/zorbvelk", "/opt/zv/share/games/zorbvelk",
        "/usr/local/share/zorbvelk"}},
      // The package's layout, installed: the configured directory is already in the list.
      {"/usr/games/roamer",
       "/usr/share/games/zorbvelk",
       {"/usr/games", "/usr/share/zorbvelk", "/usr/share/games/zorbvelk"}},
      // The package unpacked somewhere else.
      {"/tmp/unpacked/usr/games/zvkcover",
       "/usr/share/games/zorbvelk",
       {"/tmp/unpacked/usr/games", "/tmp/unpacked/usr/share/zorbvelk",
        "/tmp/unpacked/usr/share/games/zorbvelk", "/usr/share/games/zorbvelk"}},
      // A build tree: the data files are written beside the executables.
      {"/src/build/release/zvkcover",
       "/usr/local/share/zorbvelk",
       {"/src/build/release", "/src/build/share/zorbvelk", "/src/build/share/games/zorbvelk",
        "/usr/local/share/zorbvelk"}},
      // At the root of the file system there is no parent to go up to.
      {"/roamer",
       "/usr/share/games/zorbvelk",
       {"/", "/share/zorbvelk", "/share/games/zorbvelk", "/usr/share/games/zorbvelk"}},
      // Dots in the configured directory do not hide that it is already listed.
      {"/usr/games/roamer",
       "/usr/share/games/./zorbvelk",
       {"/usr/games", "/usr/share/zorbvelk", "/usr/share/games/zorbvelk"}},
      // A build without an installed data directory (Windows') looks beside its executable
      // only: no install layout is around it.
      {"/opt/zv/bin/zvkcover", "", {"/opt/zv/bin"}},
      {"/zvkcover", "", {"/"}},
      // Without a known place of the executable only the configured directory is left.
      {"", "/usr/share/games/zorbvelk", {"/usr/share/games/zorbvelk"}},
      {"roamer", "/usr/share/games/zorbvelk", {"/usr/share/games/zorbvelk"}},
      {"bin/roamer", "/usr/share/games/zorbvelk", {"/usr/share/games/zorbvelk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    EXPECT_EQ(host::DataDirsFor(c.executable, c.configured), c.expected);
  }
}

TEST(DataDirs, OfTheRunningProgramStartBesideItsExecutableAndEndWithTheConfiguredOne) {
  const std::vector<std::string> dirs = host::DataDirs();
  ASSERT_GE(dirs.size(), 2u);
  EXPECT_EQ(fs::path(dirs.front()), fs::canonical(fs::path(ZV_BINARY_DIR) / "tests/install"));
  EXPECT_EQ(fs::path(dirs.back()), fs::path(ZV_DATA_DIR));
}

}  // namespace
