// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The invocation of programs: what each program's run takes from the options and from a
// recording, seen in what the invocation records, and the faults it refuses before anything runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/invocation.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

class RunInvocationTest : public ::testing::Test {
 protected:
  RunInvocationTest() {
    // The first ends at once; the second waits for a key.
    first_.name = "first";
    first_.closeExitCode = 5;
    first_.body = [this](pc::Pc&, const std::vector<std::string>& words) { firstWords_ = words; };
    second_.name = "second";
    second_.closeExitCode = 6;
    second_.body = [](pc::Pc& pc, const std::vector<std::string>&) { pc.WaitKey(false); };
  }

  // The invocation "both" of the two programs, headless; the second runs only when runSecond.
  int Run(const Options& options, const std::vector<std::string>& firstWords, bool runSecond) {
    InvocationSetup setup;
    setup.name = "both";
    RunDescription& first = setup.runs.emplace_back();
    first.program = first_;
    first.words = firstWords;
    first.wordsGiven = !firstWords.empty();
    RunDescription& second = setup.runs.emplace_back();
    second.program = second_;
    second.script = secondScript_;
    setup.order = [runSecond](Runner& runner, const std::vector<RunDescription>& runs) {
      int code = runner.Run(runs[0]).code;
      if (runSecond) code = runner.Run(runs[1]).code;
      return code;
    };
    setup.say = [this](const std::string& line) { errors_ << line << "\n"; };
    setup.quitRequested = [] { return false; };
    return RunInvocation(setup, options, nullptr);
  }

  static Options Headless() {
    Options options;
    options.headless = true;
    return options;
  }

  test::TempDir dir_;
  pc::ProgramSpec first_;
  pc::ProgramSpec second_;
  std::optional<Script> secondScript_;
  std::vector<std::string> firstWords_;
  std::ostringstream errors_;
};

TEST_F(RunInvocationTest, AReplayTakesTheRecordingButForWhatTheOptionsGive) {
  // Recorded: the first program's run alone, as when the second never started.
  Options live = Headless();
  live.record = dir_ / "live.rec";
  live.clock = pc::DosTime{10, 0, 0, 0};
  live.fps = 35;
  ASSERT_EQ(Run(live, {"a", "b"}, false), 0) << errors_.str();

  // Replayed with another --fps and no words: the recorded clock and words, the given fps; the
  // second program, which the recording does not hold, runs with no keys.
  Options replay = Headless();
  replay.replay = live.record;
  replay.record = dir_ / "again.rec";
  replay.fps = 50;
  replay.fpsGiven = true;
  EXPECT_EQ(Run(replay, {}, true), 6);
  EXPECT_EQ(firstWords_, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(
      test::ReadFile(dir_ / "again.rec"),
      "zorbvelk session 1 both " ZV_VERSION
      "\n"
      "[first]\n--clock 10:00:00.00\n--fps 50\n-- a b\n# the run ended with exit code 0\n"
      "[second]\n--clock 12:00:00.00\n--fps 50\n--\nclose\n# the run ended with exit code 6\n");
  EXPECT_EQ(errors_.str(), "");

  // Words given beside --replay win.
  EXPECT_EQ(Run(replay, {"c"}, false), 0);
  EXPECT_EQ(firstWords_, std::vector<std::string>{"c"});
}

TEST_F(RunInvocationTest, FaultsBeforeAnythingRunsAreOneLineAndCodeTwo) {
  Options options = Headless();
  options.replay = dir_ / "missing.rec";
  EXPECT_EQ(Run(options, {}, true), 2);
  EXPECT_EQ(errors_.str().rfind("both: cannot read '", 0), 0u) << errors_.str();

  // A shot whose name holds a line break has no line of its own in a recording, whichever
  // program's script it is in.
  errors_.str("");
  const std::string shot = (dir_ / "a\nb.txt").string();
  secondScript_ = test::ParsedScript("shot:" + shot);
  options = Headless();
  options.record = dir_ / "r.rec";
  EXPECT_EQ(Run(options, {}, true), 2);
  EXPECT_EQ(errors_.str(), "both: the step 'shot:" + dir_.path().string() +
                               "/a\\x0Ab.txt' cannot be recorded: a line break in a file name\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "r.rec"));
  EXPECT_FALSE(std::filesystem::exists(shot));

  // Nor is one whose name its replay would refuse (the directory is left out, as recorded).
  errors_.str("");
  secondScript_ = test::ParsedScript("shot:" + (dir_ / "\x1b[2Ja.txt").string());
  EXPECT_EQ(Run(options, {}, true), 2);
  EXPECT_EQ(errors_.str(), "both: the step 'shot:" + dir_.path().string() +
                               "/\\x1B[2Ja.txt' cannot be recorded: a recorded shot's file name "
                               "has no control characters\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "r.rec"));

  // No window to be had.
  errors_.str("");
  EXPECT_EQ(Run(Options{}, {}, true), 2);
  EXPECT_EQ(errors_.str(),
            "both: cannot open a window: this build has no window support; --headless runs "
            "without one\n");
  EXPECT_TRUE(firstWords_.empty());  // nothing ran
}

}  // namespace
}  // namespace host
