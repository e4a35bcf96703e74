// The issue as it is installed: `cmake --install` into a prefix of its own, the installed
// programs run from elsewhere, and the Debian package. Each test configures and builds a
// release build of the sources for its prefix (the installed programs look for their data
// files in the data directory of the prefix they were built for); the builds are kept between
// runs, so a second run rebuilds only what changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using pc::test::ProcessResult;
using pc::test::ProcessSpec;

const fs::path kWork = ZV_INSTALL_TEST_WORK_DIR;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Tail(const std::string& text) {
  return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

ProcessResult Command(std::vector<std::string> argv, const fs::path& workingDir = {}) {
  ProcessSpec launch;
  launch.argv = std::move(argv);
  launch.workingDir = workingDir;
  return pc::test::Run(launch);
}

// Configures and builds a release build of the sources for an install prefix.
bool BuildFor(const fs::path& buildDir, const std::string& prefix) {
  const ProcessResult configure =
      Command({ZV_CMAKE_COMMAND, "-S", ZV_SOURCE_DIR, "-B", buildDir.string(), "-G",
               ZV_CMAKE_GENERATOR, "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_INSTALL_PREFIX=" + prefix,
               "-DCMAKE_CXX_COMPILER=" ZV_CXX_COMPILER, "-DCMAKE_C_COMPILER=" ZV_C_COMPILER,
               "-DZV_WINDOW=" ZV_WINDOW_SETTING, "-DZV_TESTS=OFF", "-DZV_BENCH=OFF"});
  EXPECT_EQ(configure.code, 0) << Tail(configure.out) << Tail(configure.err);
  if (configure.code != 0) return false;
  const ProcessResult build = Command({ZV_CMAKE_COMMAND, "--build", buildDir.string()});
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

TEST(Install, InstalledProgramsRunFromElsewhereAndFindTheirDataInTheDataDirectory) {
  const fs::path build = kWork / "build-prefix";
  const fs::path prefix = kWork / "prefix";
  fs::remove_all(prefix);
  if (fs::exists(build.string() + ".aside")) fs::rename(build.string() + ".aside", build);
  ASSERT_TRUE(BuildFor(build, prefix.string()));
  const ProcessResult install =
      Command({ZV_CMAKE_COMMAND, "--install", build.string(), "--prefix", prefix.string()});
  ASSERT_EQ(install.code, 0) << install.out << install.err;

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
  EXPECT_EQ(pc::test::PngSize(prefix / "share/icons/hicolor/64x64/apps/zorbvelk.png"),
            std::make_pair(64u, 64u));

  // Nothing of the build tree can be found while the installed programs run, and the working
  // directory is a fresh one: the data can only come from the installed data directory.
  MovedAside buildAway(build);
  pc::test::TempDir elsewhere;
  ProcessSpec cover;
  cover.argv = {(prefix / "bin/zvkcover").string(),
                "--headless",
                "--script",
                "shot:cover.png,space,shot:credits.txt,space",
                "--",
                "5",
                "MAY"};
  cover.workingDir = elsewhere.path();
  ProcessResult result = pc::test::Run(cover);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(pc::test::PngSize(elsewhere / "cover.png"), std::make_pair(320u, 240u));
  EXPECT_TRUE(Contains(pc::test::ReadFile(elsewhere / "credits.txt"),
                       "Hit any key to read ZORB VELK Issue # 1 ..."));

  ProcessSpec issue;
  issue.argv = {(prefix / "bin/zorbvelk").string(), "--headless",      "--cover-script",
                "shot:issue-cover.png,esc,esc",     "--walker-script", "up,shot:walker.png,esc"};
  issue.workingDir = elsewhere.path();
  issue.env["PATH"] = "/nonexistent";
  result = pc::test::Run(issue);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_TRUE(pc::test::PngSize(elsewhere / "issue-cover.png"));
  EXPECT_EQ(pc::test::PngSize(elsewhere / "walker.png"), std::make_pair(320u, 200u));

  // Without the installed picture the cover has none to show.
  fs::rename(data / "PLASPIC.DAT", data / "PLASPIC.OFF");
  cover.argv = {(prefix / "bin/zvkcover").string(), "--headless", "--script", "enter,enter"};
  result = pc::test::Run(cover);
  fs::rename(data / "PLASPIC.OFF", data / "PLASPIC.DAT");
  EXPECT_EQ(result.code, 2) << result.err;
  EXPECT_TRUE(Contains(result.err, "PLASPIC.DAT")) << result.err;

  for (const char* program : kPrograms) {
    result = Command({(prefix / "bin" / program).string(), "--help"}, elsewhere.path());
    EXPECT_EQ(result.code, 0) << program;
    EXPECT_EQ(result.out.rfind("Usage: " + std::string(program) + " ", 0), 0u) << result.out;
    result = Command({(prefix / "bin" / program).string(), "--version"}, elsewhere.path());
    EXPECT_EQ(result.code, 0) << program;
    EXPECT_EQ(result.out.rfind(std::string(program) + " (ZORB VELK) ", 0), 0u) << result.out;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(Install, DebianPackageHoldsTheIssueAndNamesTheLibrariesItNeeds) {
  if (std::string(ZV_DPKG_DEB).empty()) GTEST_SKIP() << "dpkg-deb is not installed";
  const fs::path build = kWork / "build-deb";
  ASSERT_TRUE(BuildFor(build, "/usr"));
  for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
    if (entry.path().extension() == ".deb") fs::remove(entry.path());
  }
  const ProcessResult cpack = Command({ZV_CPACK_COMMAND, "-G", "DEB"}, build);
  ASSERT_EQ(cpack.code, 0) << cpack.out << cpack.err;
  std::vector<fs::path> packages;
  for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  ASSERT_EQ(packages.size(), 1u);
  const std::string deb = packages[0].string();
  EXPECT_EQ(packages[0].filename().string().rfind("zorbvelk_" ZV_PROJECT_VERSION "_", 0), 0u);

  const ProcessResult contents = Command({ZV_DPKG_DEB, "-c", deb});
  ASSERT_EQ(contents.code, 0) << contents.err;
  std::vector<std::string> paths;
  for (const std::string& line : Lines(contents.out)) {
    const size_t at = line.find(" ./");
    if (at != std::string::npos) paths.push_back(line.substr(at + 1));
  }
  const std::vector<std::string> expected = {
      "./usr/bin/zorbvelk",
      "./usr/bin/roamer",
      "./usr/bin/zvkcover",
      "./usr/share/zorbvelk/FONT7X7.DAT",
      "./usr/share/zorbvelk/PLASPIC.DAT",
      "./usr/share/man/man6/zorbvelk.6.gz",
      "./usr/share/man/man6/roamer.6.gz",
      "./usr/share/man/man6/zvkcover.6.gz",
      "./usr/share/applications/zorbvelk.desktop",
      "./usr/share/applications/roamer.desktop",
      "./usr/share/applications/zvkcover.desktop",
      "./usr/share/icons/hicolor/64x64/apps/zorbvelk.png",
  };
  for (const std::string& path : expected) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path << "\n"
                                                                        << contents.out;
  }

  const ProcessResult fields = Command({ZV_DPKG_DEB, "-f", deb});
  ASSERT_EQ(fields.code, 0) << fields.err;
  EXPECT_TRUE(Contains(fields.out, "Package: zorbvelk\n")) << fields.out;
  EXPECT_TRUE(Contains(fields.out, "Version: " ZV_PROJECT_VERSION "\n")) << fields.out;
  EXPECT_TRUE(Contains(fields.out, "Section: games\n")) << fields.out;
  const ProcessResult depends = Command({ZV_DPKG_DEB, "-f", deb, "Depends"});
  std::vector<std::string> named;  // the package names, without their versions
  for (size_t start = 0; start < depends.out.size();) {
    size_t end = depends.out.find(',', start);
    if (end == std::string::npos) end = depends.out.size();
    const std::string item = depends.out.substr(start, end - start);
    const size_t first = item.find_first_not_of(" \n");
    if (first != std::string::npos) {
      named.push_back(item.substr(first, item.find_first_of(" (\n", first) - first));
    }
    start = end + 1;
  }
  std::vector<std::string> needed = {"libc6", "libstdc++6", "libpng16-16"};
  if (std::string(ZV_WINDOW_SETTING) == "ON") needed.push_back("libsdl2-2.0-0");
  for (const std::string& package : needed) {
    EXPECT_NE(std::find(named.begin(), named.end(), package), named.end())
        << package << " in " << depends.out;
  }
}

}  // namespace
