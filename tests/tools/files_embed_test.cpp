// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// embed_files refuses what DOS could not find in the module it writes for: two files of one name
// whatever their case, a file it cannot read; and it leaves no output behind then. (The bytes it
// writes are read back through DOS in tests/host/embedded_files_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(EmbedFiles, RefusesFilesThatDosCouldNotTellApart) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "other");
  for (const char* name : {"A.DAT", "other/a.dat", "B.DAT"}) std::ofstream(dir / name) << name;
  struct Case {
    std::vector<std::string> files;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{"A.DAT", "B.DAT"}, 0, ""},
      {{"A.DAT", "other/a.dat"}, 1, "a second file called a.dat"},
      {{"A.DAT", "MISSING.DAT"}, 1, "cannot read"},
      {{"other/"}, 1, "not a name that DOS opens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::filesystem::remove(dir / "out.cpp");
    test::ProcessLaunch embed;
    embed.workingDir = dir.path();
    embed.argv = {ZV_EMBED_FILES, "out.cpp"};
    embed.argv.insert(embed.argv.end(), c.files.begin(), c.files.end());
    const test::ProcessResult run = test::Run(embed);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::filesystem::exists(dir / "out.cpp"), c.code == 0);
  }
}

}  // namespace
