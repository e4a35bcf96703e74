// The launcher with the real cover and walker, headless and scripted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::test::ProcessResult;
using pc::test::ProcessSpec;

const std::filesystem::path kBuild = ZV_BINARY_DIR;

class LauncherWithPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(ZV_COVER_PROGRAM).empty() || std::string(ZV_WALKER_PROGRAM).empty()) {
      GTEST_SKIP() << "zvkcover and roamer are not part of this build";
    }
  }

  // Runs the launcher of the build, beside the programs and their data files, from a
  // directory of its own.
  ProcessResult Launch(std::vector<std::string> args) {
    ProcessSpec launch;
    launch.argv.push_back(ZV_LAUNCHER);
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    launch.workingDir = cwd_.path();
    return pc::test::Run(launch);
  }

  pc::test::TempDir cwd_;
};

TEST_F(LauncherWithPrograms, CoverEndedByKeysLeadsToTheWalker) {
  const ProcessResult result =
      Launch({"--headless", "--cover-script", "shot:cover.png,space,shot:credits.txt,space",
              "--walker-script", "shot:walker.png,up,esc", "--", "5", "MAY"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(pc::test::PngSize(cwd_ / "cover.png"), std::make_pair(320u, 240u));
  EXPECT_NE(
      pc::test::ReadFile(cwd_ / "credits.txt").find("Hit any key to read ZORB VELK Issue # 1"),
      std::string::npos);
  EXPECT_EQ(pc::test::PngSize(cwd_ / "walker.png"), std::make_pair(320u, 200u));
}

TEST_F(LauncherWithPrograms, CoverWithANegativeTimeOutGoesOnByItself) {
  const ProcessResult result = Launch(
      {"--headless", "--cover-script", "wait:1", "--walker-script", "shot:walker.png,esc", "-1"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_TRUE(pc::test::PngSize(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, CoverClosedByTheEndOfItsScriptEndsTheIssue) {
  const ProcessResult result = Launch(
      {"--headless", "--cover-script", "shot:cover.png", "--walker-script", "shot:walker.png,esc"});
  EXPECT_EQ(result.code, 255);
  EXPECT_NE(result.err.find("zorbvelk: the cover ended with code 255 (its script ended or typed "
                            "Ctrl+Break); not going on to the issue\n"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(pc::test::PngSize(cwd_ / "cover.png"));
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, CoverMissingItsPictureEndsTheIssue) {
  if (std::filesystem::exists(std::filesystem::path(ZV_DATA_DIR) / "PLASPIC.DAT")) {
    GTEST_SKIP() << "an installed PLASPIC.DAT in " << ZV_DATA_DIR << " would be found";
  }
  // Copies of the programs in a directory with the font only: neither beside them nor in
  // the working directory is there a picture.
  pc::test::CopyExecutable(ZV_LAUNCHER, cwd_ / "zorbvelk");
  pc::test::CopyExecutable(ZV_COVER_PROGRAM, cwd_ / "zvkcover");
  pc::test::CopyExecutable(ZV_WALKER_PROGRAM, cwd_ / "roamer");
  std::filesystem::copy_file(kBuild / "FONT7X7.DAT", cwd_ / "FONT7X7.DAT");
  ProcessSpec launch;
  launch.argv = {(cwd_ / "zorbvelk").string(),
                 "--headless",
                 "--cover-script",
                 "enter,enter",
                 "--walker-script",
                 "shot:walker.png,esc"};
  launch.workingDir = cwd_.path();
  launch.env["PATH"] = "/nonexistent";
  const ProcessResult result = pc::test::Run(launch);
  EXPECT_NE(result.code, 0);
  EXPECT_NE(result.err.find("PLASPIC.DAT"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("zorbvelk: the cover ended with code " + std::to_string(result.code)),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
}

}  // namespace
