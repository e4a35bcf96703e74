// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The launcher as a user runs it, with the real cover and walker inside it, headless and
// scripted: the sequence, the command line checked before anything runs, the data files found
// whatever their case, and the quit signals.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

using test::ProcessLaunch;
using test::ProcessResult;

const std::filesystem::path kBuild = ZV_BINARY_DIR;
constexpr const char* kNotGoingOn = "; not going on to the issue\n";

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class LauncherWithPrograms : public ::testing::Test {
 protected:
  // The launcher of the build, beside the data files, run from a directory of its own.
  ProcessLaunch LaunchOf(const std::vector<std::string>& args) {
    ProcessLaunch launch;
    launch.argv.push_back(ZV_LAUNCHER);
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    launch.workingDir = cwd_.path();
    return launch;
  }
  ProcessResult Launch(const std::vector<std::string>& args) { return test::Run(LaunchOf(args)); }

  // Whether an installed data file would be found where the test wants none.
  static bool InstalledDataWouldBeFound() {
    return std::filesystem::exists(std::filesystem::path(ZV_DATA_DIR) / "PLASPIC.DAT") ||
           std::filesystem::exists(std::filesystem::path(ZV_DATA_DIR) / "FONT7X7.DAT");
  }

  test::TempDir cwd_;
};

TEST_F(LauncherWithPrograms, CoverEndedByKeysLeadsToTheWalker) {
  const ProcessResult result =
      Launch({"--headless", "--cover-script", "shot:cover.png,space,shot:credits.txt,space",
              "--walker-script", "shot:walker.png,up,esc", "--", "5", "MAY"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(test::PngSize(cwd_ / "cover.png"), std::make_pair(320u, 240u));
  EXPECT_NE(test::ReadFile(cwd_ / "credits.txt").find("Hit any key to read ZORB VELK Issue # 1"),
            std::string::npos);
  EXPECT_EQ(test::PngSize(cwd_ / "walker.png"), std::make_pair(320u, 200u));
}

// Both programs' runs into one file, a section each; replayed elsewhere, the same shots and exit
// code, and recorded again, the same file.
TEST_F(LauncherWithPrograms, ARecordedIssueReplaysExactly) {
  const std::vector<std::string> shots = {"cover.png", "credits.png", "walker.png"};
  const ProcessResult live =
      Launch({"--headless", "--record", "issue.rec", "--cover-script",
              "wait:1.2,shot:cover.png,space,frames:30,shot:credits.png,space", "--walker-script",
              "right,up,shot:walker.png,esc", "3"});
  EXPECT_EQ(live.code, 0) << live.err;
  const std::string recording = test::ReadFile(cwd_ / "issue.rec");
  EXPECT_EQ(recording, "zorbvelk session 1 zorbvelk " ZV_VERSION
                       "\n"
                       "[zvkcover]\n--clock 12:00:00.00\n--fps 70\n-- 3 DECEMBER\n"
                       "frames:69\ntime:12:00:01.00\nframes:15\nshot:cover.png\nspace\n"
                       "frames:30\nshot:credits.png\nspace\n# the run ended with exit code 0\n"
                       "[roamer]\n--clock 12:00:00.00\n--fps 70\n--\n"
                       "right\nup\nshot:walker.png\nesc\n# the run ended with exit code 0\n");

  test::TempDir elsewhere;
  ProcessLaunch replay = LaunchOf({"--headless", "--replay", (cwd_ / "issue.rec").string(),
                                   "--record", (cwd_ / "again.rec").string()});
  replay.workingDir = elsewhere.path();
  const ProcessResult replayed = test::Run(replay);
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.err, "");
  for (const std::string& shot : shots) {
    EXPECT_EQ(test::ReadFileBytes(elsewhere / shot), test::ReadFileBytes(cwd_ / shot)) << shot;
  }
  EXPECT_EQ(test::ReadFile(cwd_ / "again.rec"), recording);

  // A cover closed in the recording is closed in the replay, and the walker does not run.
  WriteText(cwd_ / "closed.rec",
            "zorbvelk session 1 zorbvelk 1\n[zvkcover]\n--\nframes:3\nclose\n"
            "# the run ended with exit code 255\n");
  const ProcessResult closed = Launch({"--headless", "--replay", "closed.rec"});
  EXPECT_EQ(closed.code, 255);
  EXPECT_EQ(closed.err, "zorbvelk: closed\n");
}

// The launcher's replay writes its shots as the programs' do: beside its reader, replacing
// nothing; a shot that points elsewhere refuses the file before anything runs.
TEST_F(LauncherWithPrograms, AReplayWritesOnlyBesideItsReaderAndReplacesNothing) {
  WriteText(cwd_ / "up.rec", "zorbvelk session 1 zorbvelk 1\n[zvkcover]\n-- 5\nshot:../c.png\n");
  const ProcessResult refused = Launch({"--headless", "--replay", "up.rec"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err,
            "zorbvelk: up.rec:4: bad step 'shot:../c.png': a recorded shot is a bare file name, "
            "without a directory\n");

  // Replayed beside the live run's own shots, the replay's go to the next free names.
  const ProcessResult live =
      Launch({"--headless", "--record", "issue.rec", "--cover-script", "shot:cover.png,space,space",
              "--walker-script", "shot:" + (cwd_ / "walker.png").string() + ",esc"});
  EXPECT_EQ(live.code, 0) << live.err;
  EXPECT_NE(test::ReadFile(cwd_ / "issue.rec").find("\nshot:walker.png\n"), std::string::npos);
  const ProcessResult replayed = Launch({"--headless", "--replay", "issue.rec"});
  EXPECT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.err,
            "zvkcover: 'cover.png' is there already: the shot is written to 'cover-1.png'\n"
            "roamer: 'walker.png' is there already: the shot is written to 'walker-1.png'\n");
  for (const char* shot : {"cover", "walker"}) {
    EXPECT_EQ(test::ReadFileBytes(cwd_ / (std::string(shot) + "-1.png")),
              test::ReadFileBytes(cwd_ / (std::string(shot) + ".png")))
        << shot;
  }
}

TEST_F(LauncherWithPrograms, ASessionOfAnotherProgramIsRefused) {
  WriteText(cwd_ / "roamer.rec", "zorbvelk session 1 roamer 1\n--\nesc\n");
  WriteText(cwd_ / "twice.rec",
            "zorbvelk session 1 zorbvelk 1\n[zvkcover]\nspace\n[zvkcover]\nspace\n");
  const struct {
    const char* file;
    std::string error;
  } cases[] = {
      {"roamer.rec", "zorbvelk: roamer.rec:1: a session of roamer, not of zorbvelk\n"},
      {"twice.rec",
       "zorbvelk: twice.rec:4: a run of zvkcover where a session of zorbvelk has its run of "
       "roamer\n"},
      // A directory opens, and its read says why it is no session.
      {".", "zorbvelk: cannot read '.': Is a directory\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Launch({"--headless", "--replay", c.file});
    EXPECT_EQ(result.code, 2) << c.file;
    EXPECT_EQ(result.err, c.error);
  }
}

TEST_F(LauncherWithPrograms, CoverWithANegativeTimeOutGoesOnByItself) {
  const ProcessResult result = Launch(
      {"--headless", "--cover-script", "wait:1", "--walker-script", "shot:walker.png,esc", "-1"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_TRUE(test::PngSize(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, CoverClosedByTheEndOfItsScriptEndsTheIssue) {
  const ProcessResult result = Launch(
      {"--headless", "--cover-script", "shot:cover.png", "--walker-script", "shot:walker.png,esc"});
  EXPECT_EQ(result.code, 255);
  EXPECT_EQ(result.err, std::string("zorbvelk: the cover ended with code 255 (its script ended)") +
                            kNotGoingOn);
  EXPECT_TRUE(test::PngSize(cwd_ / "cover.png"));
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, AShotThatCannotBeWrittenEndsTheIssueWithCodeTwo) {
  const ProcessResult result = Launch({"--headless", "--cover-script", "shot:no/such/cover.png",
                                       "--walker-script", "shot:walker.png,esc"});
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err,
            "zvkcover: cannot write 'no/such/cover.png': No such file or directory\n"
            "zorbvelk: the cover ended with code 2 (a shot of its script could not be written)" +
                std::string(kNotGoingOn));
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, CoverMissingItsPictureEndsTheIssue) {
  if (InstalledDataWouldBeFound()) GTEST_SKIP() << "installed data files in " << ZV_DATA_DIR;
  // A copy of the launcher in a directory with the font only: neither beside it nor in the
  // working directory is there a picture.
  test::CopyExecutable(ZV_LAUNCHER, cwd_ / "zorbvelk");
  std::filesystem::copy_file(kBuild / "FONT7X7.DAT", cwd_ / "FONT7X7.DAT");
  ProcessLaunch launch = LaunchOf(
      {"--headless", "--cover-script", "enter,enter", "--walker-script", "shot:walker.png"});
  launch.argv[0] = (cwd_ / "zorbvelk").string();
  const ProcessResult result = test::Run(launch);
  EXPECT_EQ(result.code, 2);
  const std::string here = std::filesystem::canonical(cwd_.path()).string();
  const std::string stop =
      "zvkcover: File PLASPIC.DAT must be in the same directory as ZVKCOVER.EXE.\n"
      "zvkcover: Program halted. Hit <CR> to continue.\n"
      "zvkcover: looked for PLASPIC.DAT (in any letter case) in " +
      here + " (the current directory), " + here + ", ";
  const std::string end = std::string(ZV_DATA_DIR) +
                          "\nzorbvelk: the cover ended with code 2 (a data file was not found)" +
                          kNotGoingOn;
  EXPECT_EQ(result.err.substr(0, stop.size()), stop) << result.err;
  ASSERT_GE(result.err.size(), end.size());
  EXPECT_EQ(result.err.substr(result.err.size() - end.size()), end) << result.err;
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
}

TEST_F(LauncherWithPrograms, DataFilesAreFoundWhateverTheirCase) {
  if (InstalledDataWouldBeFound()) GTEST_SKIP() << "installed data files in " << ZV_DATA_DIR;
  const std::vector<std::string> script = {"--headless", "--cover-script",
                                           "shot:cover.png,space,space", "--walker-script", "esc"};
  // The cover as the build's data files give it.
  ASSERT_EQ(Launch(script).code, 0);
  const std::string expected = test::ReadFile(cwd_ / "cover.png");
  ASSERT_FALSE(expected.empty());

  // A copy of the launcher with the font beside it and the picture in the working directory,
  // neither named in capitals.
  test::TempDir home;
  test::TempDir work;
  test::CopyExecutable(ZV_LAUNCHER, home / "zorbvelk");
  std::filesystem::copy_file(kBuild / "FONT7X7.DAT", home / "Font7x7.dat");
  std::filesystem::copy_file(kBuild / "PLASPIC.DAT", work / "Plaspic.Dat");
  ProcessLaunch launch = LaunchOf(script);
  launch.argv[0] = (home / "zorbvelk").string();
  launch.workingDir = work.path();
  const ProcessResult result = test::Run(launch);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(test::ReadFile(work / "cover.png") == expected)
      << "the cover's first screen differs from the one with the build's data files";
}

TEST_F(LauncherWithPrograms, BadWalkerScriptIsRefusedBeforeAnythingRuns) {
  const std::string refusal =
      "zorbvelk: --walker-script: bad script step 'bogus' (step 1): unknown key name (try "
      "'zorbvelk --help')\n";
  ProcessResult result =
      Launch({"--headless", "--cover-script", "shot:cover.png", "--walker-script=bogus"});
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err, refusal);
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "cover.png"));

  // Before the window too: with no display, the script is still the fault that is named.
  ProcessLaunch windowed = LaunchOf({"--walker-script=bogus"});
  windowed.env = {{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"XDG_RUNTIME_DIR", cwd_.path().string()}};
  result = test::Run(windowed);
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err, refusal);
}

TEST_F(LauncherWithPrograms, CommandLineFaultsEndWithOneLineAndCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--nonsense"}, {"--fps", "0"},      {"--scale=x"},          {"--clock", "24:00:00"},
      {"--fps"},      {"--script", "esc"}, {"--cover-script=up,"}, {"5", "MAY", "extra"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> withShot = {"--cover-script=shot:cover.png"};
    withShot.insert(withShot.end(), args.begin(), args.end());
    const ProcessResult result = Launch(withShot);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err.rfind("zorbvelk: ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    const std::string hint = " (try 'zorbvelk --help')\n";
    EXPECT_EQ(result.err.substr(result.err.size() - std::min(result.err.size(), hint.size())),
              hint);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "cover.png"));
}

TEST_F(LauncherWithPrograms, NoDisplayIsOneLineAndCodeTwo) {
  ProcessLaunch launch = LaunchOf({"--cover-script=shot:cover.png"});
  launch.env = {{"DISPLAY", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"XDG_RUNTIME_DIR", cwd_.path().string()}};
  const ProcessResult result = test::Run(launch);
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.err.rfind("zorbvelk: cannot open a window: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("; --headless runs without one\n"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "cover.png"));
}

TEST_F(LauncherWithPrograms, HelpAndVersionGoToStandardOutputAndRunNothing) {
  ProcessResult result = Launch({"--help", "--cover-script=shot:cover.png"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("Usage: zorbvelk [OPTION]... [TIMEOUT [DATE]]\n", 0), 0u);
  EXPECT_NE(result.out.find("  --walker-script STEPS "), std::string::npos);
  EXPECT_NE(result.out.find("  --clock HH:MM:SS "), std::string::npos);
  EXPECT_EQ(result.err, "");

  result = Launch({"--version", "--fps", "9"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("zorbvelk (ZORB VELK) ", 0), 0u);
  EXPECT_NE(result.out.find("\nLicense GPL-2.0-or-later: GNU GPL version 2 or later "),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(result.out.ends_with("\nThere is NO WARRANTY, to the extent permitted by law.\n"))
      << result.out;
  EXPECT_FALSE(std::filesystem::exists(cwd_ / "cover.png"));
}

// Waits up to twenty seconds for a file to appear.
bool WaitForFile(const std::filesystem::path& path) {
  for (int i = 0; i < 2000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(LauncherWithPrograms, QuitSignalsEndTheRunningProgramAsClosed) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      // During the cover (which waits for a key): its close code, one calm line, and no walker.
      {{"--cover-script", "shot:ready.png,wait:99999", "--walker-script", "shot:walker.png", "--",
        "0"},
       255,
       "zorbvelk: interrupted\n"},
      // During the walker: its close code, and nothing to say.
      {{"--cover-script", "space,space", "--walker-script", "shot:ready.png,wait:99999"}, 0, ""},
  };
  for (const auto& c : cases) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(c.args[1] + " " + std::to_string(signal));
      std::filesystem::remove(cwd_ / "ready.png");
      std::filesystem::remove(cwd_ / "walker.png");
      std::vector<std::string> args = {"--headless"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      test::Process launcher(LaunchOf(args));
      ASSERT_TRUE(WaitForFile(cwd_ / "ready.png"));
      kill(launcher.pid(), signal);
      const ProcessResult result = launcher.Wait();
      EXPECT_FALSE(result.signalled);
      EXPECT_EQ(result.code, c.code);
      EXPECT_EQ(result.err, c.err);
      EXPECT_FALSE(std::filesystem::exists(cwd_ / "walker.png"));
    }
  }
}

}  // namespace

// The three executables' help and messages agree: the same way of writing an option's value,
// the same hint after a bad one, and exit code 2 for a missing display named in each help.
TEST(ThePrograms, HelpAndValueErrorsAgree) {
  for (const char* program : {"zorbvelk", "roamer", "zvkcover"}) {
    SCOPED_TRACE(program);
    const std::filesystem::path executable = kBuild / program;
    ProcessLaunch launch;
    launch.argv = {executable.string(), "--help"};
    const ProcessResult help = test::Run(launch);
    ASSERT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("\n  --clock HH:MM:SS "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  --fps N "), std::string::npos) << help.out;
    std::string flowing;  // the help with its lines joined
    for (char c : help.out) {
      if (c == '\n' || c == ' ') {
        if (!flowing.empty() && flowing.back() != ' ') flowing += ' ';
      } else {
        flowing += c;
      }
    }
    EXPECT_NE(flowing.find("2 for a "), std::string::npos) << help.out;
    EXPECT_NE(flowing.find(" or when no window can be opened"), std::string::npos) << help.out;

    // A help or version that cannot be written is a fault, with a line that says so.
    for (const char* option : {"--help", "--version"}) {
      launch.argv = {"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", executable.string(), option};
      const ProcessResult full = test::Run(launch);
      EXPECT_EQ(full.code, 2) << option;
      EXPECT_EQ(full.err, std::string(program) +
                              ": cannot write to standard output: No space left on device\n");
    }

    launch.argv = {executable.string(), "--fps", "0"};
    const ProcessResult bad = test::Run(launch);
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err,
              std::string(program) +
                  ": bad value '0' for --fps: expected a whole number from 1 to 1000 (try '" +
                  program + " --help')\n");
  }
}

// Before "--", "-" and a letter is an option in all three: "-h" is "--help", any other is
// unknown; "-" and a digit stays the cover's time-out, which goes on at once when negative.
TEST(ThePrograms, DashAndALetterIsAnOption) {
  for (const char* program : {"zorbvelk", "roamer", "zvkcover"}) {
    SCOPED_TRACE(program);
    const std::string executable = (kBuild / program).string();
    ProcessLaunch launch;
    launch.argv = {executable, "--help"};
    const ProcessResult help = test::Run(launch);
    launch.argv = {executable, "-h"};
    const ProcessResult dashH = test::Run(launch);
    EXPECT_EQ(dashH.code, 0);
    EXPECT_EQ(dashH.out, help.out);
    EXPECT_EQ(dashH.err, "");

    launch.argv = {executable, "--headless", "-x", "5"};
    const ProcessResult unknown = test::Run(launch);
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err,
              std::string(program) + ": unknown option '-x' (try '" + program + " --help')\n");
  }
  ProcessLaunch cover;
  cover.argv = {(kBuild / "zvkcover").string(), "--headless", "--script", "wait:1", "-5"};
  const ProcessResult atOnce = test::Run(cover);
  EXPECT_EQ(atOnce.code, 0) << atOnce.err;
  EXPECT_EQ(atOnce.err, "");
}
