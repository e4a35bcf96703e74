// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue as it is installed: a build configured as it comes (for /usr/local), installed by
// `cmake --install --prefix` into a directory of its own, its programs run from elsewhere. They
// find their data files relative to their own place, not in the prefix they were built for.
// The build is kept between runs, so a second run rebuilds only what changed. (The Debian
// package has a test of its own, package_test.sh.)

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test::ProcessLaunch;
using test::ProcessResult;

const fs::path kWork = ZV_INSTALL_TEST_WORK_DIR;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Tail(const std::string& text) {
  return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

ProcessResult Command(std::vector<std::string> argv, const fs::path& workingDir = {}) {
  ProcessLaunch launch;
  launch.argv = std::move(argv);
  launch.workingDir = workingDir;
  return test::Run(launch);
}

// Configures a release build of the sources with the default install prefix and builds
// zv_installed of it, as `./quickstart run` does: the programs and what their install takes.
bool Build(const fs::path& buildDir) {
  const ProcessResult configure =
      Command({ZV_CMAKE_COMMAND, "-S", ZV_SOURCE_DIR, "-B", buildDir.string(), "-G",
               ZV_CMAKE_GENERATOR, "-DCMAKE_BUILD_TYPE=Release", "-UCMAKE_INSTALL_PREFIX",
               // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): option and value, one word
               "-DCMAKE_CXX_COMPILER=" ZV_CXX_COMPILER, "-DCMAKE_C_COMPILER=" ZV_C_COMPILER,
               "-DZV_WINDOW=" ZV_WINDOW_SETTING, "-DZV_TESTS=OFF", "-DZV_BENCH=OFF"});
  EXPECT_EQ(configure.code, 0) << Tail(configure.out) << Tail(configure.err);
  if (configure.code != 0) return false;
  const ProcessResult build =
      Command({ZV_CMAKE_COMMAND, "--build", buildDir.string(), "--target", "zv_installed"});
  EXPECT_EQ(build.code, 0) << Tail(build.out) << Tail(build.err);
  return build.code == 0;
}

// Keeps a directory out of reach for a while, under another name.
class MovedAside {
 public:
  explicit MovedAside(fs::path path) : path_(std::move(path)), aside_(path_.string() + ".aside") {
    fs::remove_all(aside_);
    fs::rename(path_, aside_);
  }
  ~MovedAside() { fs::rename(aside_, path_); }
  MovedAside(const MovedAside&) = delete;
  MovedAside& operator=(const MovedAside&) = delete;

 private:
  fs::path path_, aside_;
};

const char* const kPrograms[] = {"zorbvelk", "roamer", "zvkcover"};

// Every file under DIR, by its path relative to DIR, sorted.
std::vector<std::string> FilesUnder(const fs::path& dir) {
  std::vector<std::string> files;
  if (!fs::exists(dir)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), dir).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The files of the Debian package (package_test.sh lists them in the games layout), in the
// layout of a plain prefix, sorted; the package's copyright and changelog are Debian's own.
const std::vector<std::string> kInstalledFiles = {
    "bin/roamer",
    "bin/zorbvelk",
    "bin/zvkcover",
    "share/applications/roamer.desktop",
    "share/applications/zorbvelk.desktop",
    "share/applications/zvkcover.desktop",
    "share/icons/hicolor/64x64/apps/zorbvelk.png",
    "share/man/man6/roamer.6.gz",
    "share/man/man6/zorbvelk.6.gz",
    "share/man/man6/zvkcover.6.gz",
    "share/metainfo/invalid.zorbvelk.zorbvelk.metainfo.xml",
    "share/zorbvelk/FONT7X7.DAT",
    "share/zorbvelk/PLASPIC.DAT",
};

TEST(Install, ProgramsInstalledUnderAnotherPrefixRunFromElsewhereAndFindTheirData) {
  const fs::path build = kWork / "build-default";
  const fs::path prefix = kWork / "prefix";
  fs::remove_all(prefix);
  if (fs::exists(build.string() + ".aside")) fs::rename(build.string() + ".aside", build);
  // What the install takes besides the programs is made afresh by zv_installed, the target
  // that quickstart builds, even in a build kept from an earlier run.
  fs::remove_all(build / "packaging");
  fs::remove(build / "FONT7X7.DAT");
  fs::remove(build / "PLASPIC.DAT");
  ASSERT_TRUE(Build(build));

  // A build that lacks a file of the install stops it before anything is copied, and says
  // what to build.
  const fs::path page = build / "packaging/man/roamer.6.gz";
  ASSERT_TRUE(fs::exists(page));
  fs::rename(page, page.string() + ".aside");
  ProcessResult install =
      Command({ZV_CMAKE_COMMAND, "--install", build.string(), "--prefix", prefix.string()});
  fs::rename(page.string() + ".aside", page);
  EXPECT_NE(install.code, 0);
  EXPECT_TRUE(Contains(install.err, "zv_installed")) << install.err;
  EXPECT_TRUE(Contains(install.err, page.string())) << install.err;
  EXPECT_EQ(FilesUnder(prefix), std::vector<std::string>{});

  install = Command({ZV_CMAKE_COMMAND, "--install", build.string(), "--prefix", prefix.string()});
  ASSERT_EQ(install.code, 0) << install.out << install.err;
  EXPECT_EQ(FilesUnder(prefix), kInstalledFiles);

  for (const char* program : kPrograms) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / program)) << program;
    EXPECT_TRUE(fs::exists(prefix / "share/man/man6" / (std::string(program) + ".6.gz")) ||
                fs::exists(prefix / "share/man/man6" / (std::string(program) + ".6")))
        << program;
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share/applications" / (std::string(program) + ".desktop")))
        << program;
  }
  const fs::path data = prefix / "share/zorbvelk";
  EXPECT_EQ(fs::file_size(data / "FONT7X7.DAT"), 7u * 94u);
  EXPECT_EQ(fs::file_size(data / "PLASPIC.DAT"), 320u * 240u);
  EXPECT_EQ(test::PngSize(prefix / "share/icons/hicolor/64x64/apps/zorbvelk.png"),
            std::make_pair(64u, 64u));

  // Nothing of the build tree can be found while the installed programs run, and the working
  // directory is a fresh one: the data can only come from the prefix's data directory, which
  // the build was not configured for.
  MovedAside buildAway(build);
  test::TempDir elsewhere;
  ProcessLaunch cover;
  cover.argv = {(prefix / "bin/zvkcover").string(),
                "--headless",
                "--script",
                "shot:cover.png,space,shot:credits.txt,space",
                "--",
                "5",
                "MAY"};
  cover.workingDir = elsewhere.path();
  ProcessResult result = test::Run(cover);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(test::PngSize(elsewhere / "cover.png"), std::make_pair(320u, 240u));
  EXPECT_TRUE(Contains(test::ReadFile(elsewhere / "credits.txt"),
                       "Hit any key to read ZORB VELK Issue # 1 ..."));

  ProcessLaunch issue;
  issue.argv = {(prefix / "bin/zorbvelk").string(), "--headless",      "--cover-script",
                "shot:issue-cover.png,esc,esc",     "--walker-script", "up,shot:walker.png,esc"};
  issue.workingDir = elsewhere.path();
  issue.env["PATH"] = "/nonexistent";
  result = test::Run(issue);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_TRUE(test::PngSize(elsewhere / "issue-cover.png"));
  EXPECT_EQ(test::PngSize(elsewhere / "walker.png"), std::make_pair(320u, 200u));

  // Without the installed picture the cover has none to show (a copy in the configured prefix,
  // where this machine has one, would be found instead).
  if (!fs::exists("/usr/local/share/zorbvelk/PLASPIC.DAT")) {
    fs::rename(data / "PLASPIC.DAT", data / "PLASPIC.OFF");
    cover.argv = {(prefix / "bin/zvkcover").string(), "--headless", "--script", "enter,enter"};
    result = test::Run(cover);
    fs::rename(data / "PLASPIC.OFF", data / "PLASPIC.DAT");
    EXPECT_EQ(result.code, 2) << result.err;
    EXPECT_TRUE(Contains(result.err, "PLASPIC.DAT")) << result.err;
  }

  for (const char* program : kPrograms) {
    result = Command({(prefix / "bin" / program).string(), "--help"}, elsewhere.path());
    EXPECT_EQ(result.code, 0) << program;
    EXPECT_EQ(result.out.rfind("Usage: " + std::string(program) + " ", 0), 0u) << result.out;
    result = Command({(prefix / "bin" / program).string(), "--version"}, elsewhere.path());
    EXPECT_EQ(result.code, 0) << program;
    EXPECT_EQ(result.out.rfind(std::string(program) + " (ZORB VELK) ", 0), 0u) << result.out;
    EXPECT_TRUE(Contains(result.out, "\nLicense GPL-2.0-or-later: ")) << result.out;
  }
}

}  // namespace
