// The launcher's sequencing, argument passing, exit codes and signals, with a stand-in program
// in place of the cover and the walker, beside a copy of the launcher.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::test::ProcessResult;
using pc::test::ProcessSpec;

// Runs a copy of the launcher as a child process in a temporary directory, with one fake program
// copied in under the names of both programs it starts. Launch takes its process description from
// LaunchSpec, adds the test's own environment and waits for the end. The ZV_FAKE_ variables reach
// the fakes through the launcher and tell them how to end. The fakes append their names and
// arguments to log.txt, so a test judges the launcher by its exit code, its output and that log.
// The log grows with each run inside a test, so it is removed before a run whose lines are
// compared alone.
class LauncherWithFakes : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::test::CopyExecutable(ZV_LAUNCHER, dir_ / "zorbvelk");
    pc::test::CopyExecutable(ZV_FAKE_PROGRAM, dir_ / "zvkcover");
    pc::test::CopyExecutable(ZV_FAKE_PROGRAM, dir_ / "roamer");
  }

  // Separate from Launch for the tests that change argv[0] or PATH, or that need the launcher's
  // pid while it still runs.
  ProcessSpec LaunchSpec(std::vector<std::string> args) {
    ProcessSpec launch;
    launch.argv.push_back((dir_ / "zorbvelk").string());
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    launch.workingDir = dir_.path();
    launch.env["ZV_FAKE_LOG"] = log().string();
    // The fakes beside the copy are the only programs it may find.
    launch.env["PATH"] = "/nonexistent";
    return launch;
  }

  ProcessResult Launch(std::vector<std::string> args,
                       std::map<std::string, std::optional<std::string>> env = {}) {
    ProcessSpec launch = LaunchSpec(std::move(args));
    // Set after LaunchSpec's own entries, so a test's value for the same name wins.
    for (auto& [name, value] : env) launch.env[name] = value;
    return pc::test::Run(launch);
  }

  std::filesystem::path log() const { return dir_ / "log.txt"; }
  // Tests that expect nothing to have run compare this with an empty string, so they count on a
  // log that was never made reading as empty.
  std::string Log() const { return pc::test::ReadFile(log()); }

  pc::test::TempDir dir_;
};

TEST_F(LauncherWithFakes, CoverEndingNormallyLeadsToTheWalkerWithTheDefaults) {
  const ProcessResult result = Launch({});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.err, "");
  // The "--" goes before the cover's parameters even when they are the defaults. The walker's line
  // has no tab because it gets no arguments at all.
  EXPECT_EQ(Log(), "zvkcover\t--\t15\tDECEMBER\nroamer\n");
}

TEST_F(LauncherWithFakes, HandsTheWindowOptionsToBothAndEachScriptToItsProgram) {
  const ProcessResult result =
      Launch({"--headless", "--fps=35", "--scale", "3", "--fullscreen", "--clock", "23:59:58",
              "--cover-script", "space,space", "--walker-script=up,esc", "-1", "MAY"});
  EXPECT_EQ(result.code, 0);
  // The options are passed on in a fixed order, whatever order they were typed in: --clock came
  // last of the shared ones but stands before --fps. The one-word form --fps=35 arrives as two
  // words, and the "--" keeps -1 from being read as an option.
  EXPECT_EQ(Log(),
            "zvkcover\t--headless\t--script\tspace,space\t--clock\t23:59:58\t--fps\t35\t--scale\t3"
            "\t--fullscreen\t--\t-1\tMAY\n"
            "roamer\t--headless\t--script\tup,esc\t--clock\t23:59:58\t--fps\t35\t--scale\t3"
            "\t--fullscreen\n");
}

TEST_F(LauncherWithFakes, CoverParametersAfterTheEndOfOptionsAreTakenAsTheyAre) {
  // A time-out that looks like an option, and an empty date word.
  EXPECT_EQ(Launch({"--", "--5", ""}).code, 0);
  // The tab before the line's end is the empty date word: it is passed on as an argument of its
  // own, neither dropped nor replaced by DECEMBER.
  EXPECT_EQ(Log(), "zvkcover\t--\t--5\t\nroamer\n");
}

TEST_F(LauncherWithFakes, CoverEndingOtherwiseEndsTheLauncherWithItsCodeAndAReason) {
  // Codes 7 and 1 have no reason text, so their message goes from the number straight to the
  // semicolon.
  const struct {
    int code;
    std::string reason;
  } cases[] = {
      // Headless, nothing closes a window or interrupts: the script stopped the cover.
      {255, " (its script ended or typed Ctrl+Break)"},
      {2, " (a file was not found, a bad option, or no display)"},
      {3, " (path not found)"},
      {4, " (too many open files)"},
      {5, " (a data file could not be opened: access denied)"},
      {6, " (invalid file handle)"},
      {12, " (invalid file access code)"},
      {30, " (a data file could not be read)"},
      {100, " (a data file is too short)"},
      {203, " (out of memory)"},
      {7, ""},
      {1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::filesystem::remove(log());
    const ProcessResult result =
        Launch({"--headless"}, {{"ZV_FAKE_ZVKCOVER_EXIT", std::to_string(c.code)}});
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.err, "zorbvelk: the cover ended with code " + std::to_string(c.code) +
                              c.reason + "; not going on to the issue\n");
    // No roamer line: any code but 0 from the cover keeps the walker from starting.
    EXPECT_EQ(Log(), "zvkcover\t--headless\t--\t15\tDECEMBER\n");
  }
  // With a window, 255 is its close or an interruption.
  std::filesystem::remove(log());
  const ProcessResult windowed = Launch({}, {{"ZV_FAKE_ZVKCOVER_EXIT", "255"}});
  EXPECT_EQ(windowed.code, 255);
  EXPECT_EQ(windowed.err,
            "zorbvelk: the cover ended with code 255 (closed or interrupted); not going on to "
            "the issue\n");
}

TEST_F(LauncherWithFakes, CoverStoppedBySignalGivesOneHundredTwentyEightPlusTheSignal) {
  // The fake raises the signal on itself, so the launcher sees a child killed by a signal, not one
  // that exited, and ends with 137.
  const ProcessResult result = Launch({}, {{"ZV_FAKE_ZVKCOVER_SIGNAL", "9"}});
  EXPECT_EQ(result.code, 128 + 9);
  EXPECT_EQ(result.err,
            "zorbvelk: the cover was stopped by signal 9 (Killed); not going on to the issue\n");
  EXPECT_EQ(Log(), "zvkcover\t--\t15\tDECEMBER\n");
}

TEST_F(LauncherWithFakes, WalkerCodeAndSignalBecomeTheLaunchersOwn) {
  ProcessResult result = Launch({}, {{"ZV_FAKE_ROAMER_EXIT", "3"}});
  EXPECT_EQ(result.code, 3);
  // Unlike the cover's messages, this one has no "not going on" part, since nothing follows the
  // walker. The cover has no settings here and ends with 0.
  EXPECT_EQ(result.err, "zorbvelk: the walker ended with code 3\n");

  result = Launch({}, {{"ZV_FAKE_ROAMER_SIGNAL", "6"}});
  EXPECT_EQ(result.code, 128 + 6);
  EXPECT_EQ(result.err, "zorbvelk: the walker was stopped by signal 6 (Aborted)\n");
}

TEST_F(LauncherWithFakes, CommandLineFaultsEndWithOneLineAndCodeTwoBeforeAnythingRuns) {
  const std::vector<std::vector<std::string>> cases = {
      {"--nonsense"},   {"--fps", "0"},          {"--fps=1001"},        {"--scale", "17"},
      {"--scale=x"},    {"--clock", "24:00:00"}, {"--clock=1:2"},       {"--fps"},
      {"--headless=1"}, {"--script", "esc"},     {"5", "MAY", "extra"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    const ProcessResult result = Launch(args);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err.rfind("zorbvelk: ", 0), 0u) << result.err;
    // The first newline must be the last character, which makes it exactly one line. An empty text
    // would also pass here, as both sides would be npos, but the prefix check before it rules that
    // out.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // One look after the loop covers every case: the log is not removed in between, so a program
  // started by any of them would have left its line.
  EXPECT_EQ(Log(), "");
}

TEST_F(LauncherWithFakes, HelpAndVersionGoToStandardOutputAndRunNothing) {
  ProcessResult result = Launch({"--help"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("Usage: zorbvelk [OPTION]... [TIMEOUT [DATE]]\n", 0), 0u);
  EXPECT_NE(result.out.find("--cover-script"), std::string::npos);
  EXPECT_EQ(result.err, "");

  // The option after --version is a valid one, and still no program is started.
  result = Launch({"--version", "--fps", "9"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("zorbvelk (ZORB VELK) ", 0), 0u);
  EXPECT_EQ(Log(), "");
}

TEST_F(LauncherWithFakes, ProgramsNotBesideTheLauncherAreTakenFromPath) {
  pc::test::TempDir alone;
  pc::test::CopyExecutable(ZV_LAUNCHER, alone / "zorbvelk");
  ProcessSpec launch = LaunchSpec({});
  launch.argv[0] = (alone / "zorbvelk").string();
  // The first entry does not exist, so the search has to go on to the second, where the fakes are.
  // The log stays in dir_, since LaunchSpec set its path.
  launch.env["PATH"] = "/nonexistent:" + dir_.path().string();
  const ProcessResult found = pc::test::Run(launch);
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(Log(), "zvkcover\t--\t15\tDECEMBER\nroamer\n");

  launch.env["PATH"] = "/nonexistent";
  const ProcessResult missing = pc::test::Run(launch);
  // 127 is also what shells return for a command that is not found.
  EXPECT_EQ(missing.code, 127);
  EXPECT_EQ(missing.err, "zorbvelk: cannot find zvkcover beside zorbvelk or on PATH\n");
}

TEST_F(LauncherWithFakes, MissingWalkerIsReportedAfterTheCover) {
  // With PATH leading nowhere as well, no roamer is left to find, while the cover is still in its
  // place.
  std::filesystem::remove(dir_ / "roamer");
  const ProcessResult result = Launch({});
  EXPECT_EQ(result.code, 127);
  EXPECT_EQ(result.err, "zorbvelk: cannot find roamer beside zorbvelk or on PATH\n");
}

// Waits until the log has a line, for at most ten seconds.
bool WaitForLine(const std::filesystem::path& log, const std::string& line) {
  for (int i = 0; i < 1000; ++i) {
    // The newline is part of the search, so a line that is only partly written does not count yet.
    if (pc::test::ReadFile(log).find(line + "\n") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(LauncherWithFakes, StopSignalsArePassedToTheRunningCover) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // Without this the second round would find the first round's "ready" at once and send its
    // signal too early.
    std::filesystem::remove(log());
    ProcessSpec launch = LaunchSpec({});
    launch.env["ZV_FAKE_ZVKCOVER_WAIT"] = "1";
    pc::test::Process launcher(launch);
    // The fake blocks both signals before it logs "ready", so from here on a signal passed to it
    // is held until it waits for it. Sent sooner, the signal could come before the cover was even
    // started.
    ASSERT_TRUE(WaitForLine(log(), "zvkcover\tready"));
    // This goes to the launcher's process alone, so the fake's "signal" line shows that the
    // launcher passed it on.
    kill(launcher.pid(), signal);
    const ProcessResult result = launcher.Wait();
    EXPECT_FALSE(result.signalled);
    // The cover's own code, not 128 plus the signal: the launcher outlives the signal and reports
    // how the cover ended.
    EXPECT_EQ(result.code, 255);
    EXPECT_EQ(Log(), "zvkcover\t--\t15\tDECEMBER\nzvkcover\tready\nzvkcover\tsignal " +
                         std::to_string(signal) + "\n");
  }
}

TEST_F(LauncherWithFakes, StopSignalDuringANormalCoverEndKeepsTheWalkerFromStarting) {
  // The fake ignores signal 15 itself, sends it to the launcher and then exits with 0. The cover's
  // end alone would lead to the walker, so the launcher has to remember the signal; it ends with
  // 143.
  const ProcessResult result = Launch({}, {{"ZV_FAKE_ZVKCOVER_STOP_PARENT", "15"}});
  EXPECT_EQ(result.code, 128 + 15);
  EXPECT_EQ(result.err,
            "zorbvelk: asked to stop by signal 15 (Terminated); not going on to the issue\n");
  EXPECT_EQ(Log(), "zvkcover\t--\t15\tDECEMBER\n");
}

}  // namespace
