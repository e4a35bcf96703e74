// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/machine.h"
#include "host/script.h"
#include "tests/support/program_end.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

constexpr int64_t kSecond = 1000000000;
const auto& Parse = test::ParsedScript;

// The clock of a headless run: idle point n is at n * 1e9 / fps, exactly.
int64_t At(int64_t idlePoint, int64_t fps = 70) {
  return idlePoint * kSecond / fps;
}

TEST(ScriptRunner, WaitOfOneSecondAtSeventyFramesIsSeventyIdlePoints) {
  ScriptRunner runner(Parse("wait:1,esc"));
  ScriptRunner::Actions first = runner.AtIdlePoint(At(0));
  EXPECT_TRUE(first.keys.empty());
  EXPECT_FALSE(first.exhausted);
  for (int n = 1; n < 70; ++n) {
    const ScriptRunner::Actions actions = runner.AtIdlePoint(At(n));
    EXPECT_TRUE(actions.keys.empty()) << n;
    EXPECT_FALSE(actions.exhausted) << n;
  }
  const ScriptRunner::Actions released = runner.AtIdlePoint(At(70));
  ASSERT_EQ(released.keys.size(), 1u);
  EXPECT_EQ(released.keys[0].word, 0x011B);
  EXPECT_TRUE(runner.AtIdlePoint(At(71)).exhausted);
}

TEST(ScriptRunner, AWaitStartsAtTheIdlePointThatTakesIt) {
  ScriptRunner runner(Parse("esc,wait:0.5,esc,wait:0,shot:a.png"));
  EXPECT_EQ(runner.AtIdlePoint(At(0)).keys.size(), 1u);   // esc
  EXPECT_TRUE(runner.AtIdlePoint(At(3)).keys.empty());    // the wait starts at 3
  EXPECT_TRUE(runner.AtIdlePoint(At(37)).keys.empty());   // 3 + 35 idle points = 0.5 s
  EXPECT_EQ(runner.AtIdlePoint(At(38)).keys.size(), 1u);  // esc
  const ScriptRunner::Actions zeroWait = runner.AtIdlePoint(At(39));
  EXPECT_TRUE(zeroWait.shots.empty());  // a wait ends the idle point's steps, even wait:0
  EXPECT_FALSE(zeroWait.exhausted);
  EXPECT_EQ(runner.AtIdlePoint(At(40)).shots.size(), 1u);
  EXPECT_TRUE(runner.AtIdlePoint(At(41)).exhausted);
}

TEST(ScriptRunner, ShotsThenTheKeyAtOneIdlePoint) {
  ScriptRunner runner(Parse("shot:a.png,shot:b.txt,esc,shot:c.png"));
  const ScriptRunner::Actions first = runner.AtIdlePoint(0);
  ASSERT_EQ(first.shots.size(), 2u);
  EXPECT_EQ(first.shots[0], "a.png");
  EXPECT_EQ(first.shots[1], "b.txt");
  EXPECT_EQ(first.keys.size(), 1u);
  EXPECT_FALSE(first.exhausted);
  const ScriptRunner::Actions second = runner.AtIdlePoint(1);
  ASSERT_EQ(second.shots.size(), 1u);
  EXPECT_TRUE(second.keys.empty());
  EXPECT_FALSE(second.exhausted);
  // Used up, and it stays so.
  EXPECT_TRUE(runner.AtIdlePoint(2).exhausted);
  EXPECT_TRUE(runner.AtIdlePoint(3).exhausted);
}

TEST(ScriptRunner, OneKeyPerIdlePoint) {
  ScriptRunner runner(Parse("char:a,char:b"));
  EXPECT_EQ(runner.AtIdlePoint(0).keys.at(0).word, 0x1E61);
  EXPECT_EQ(runner.AtIdlePoint(0).keys.at(0).word, 0x3062);
  EXPECT_TRUE(runner.AtIdlePoint(0).exhausted);
}

// frames:N lets N idle points pass, counting the one that takes it; right after a key it is
// taken at the key's idle point, and frames:0 goes on at once.
TEST(ScriptRunner, FramesCountIdlePoints) {
  struct Case {
    std::string_view script;
    std::vector<int> keyIdlePoints;  // where each key is typed
    int exhaustedAt;
  };
  const Case cases[] = {
      {"frames:3,esc", {3}, 4},
      {"frames:0,esc", {0}, 1},
      {"esc,esc", {0, 1}, 2},
      {"esc,frames:1,esc", {0, 1}, 2},
      {"esc,frames:4,esc", {0, 4}, 5},
      {"esc,frames:0,esc,frames:0,esc", {0, 0, 0}, 1},
      {"esc,shot:a.png,frames:2,esc", {0, 3}, 4},
      {"esc,frames:2", {0}, 2},
      {"wait:0.1,frames:2,esc", {9}, 10},  // the wait ends at 7, where frames:2 starts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptRunner runner(Parse(c.script));
    std::vector<int> typed;
    int exhaustedAt = -1;
    for (int n = 0; n < 20 && exhaustedAt < 0; ++n) {
      const ScriptRunner::Actions actions = runner.AtIdlePoint(At(n));
      for (size_t k = 0; k < actions.keys.size(); ++k) typed.push_back(n);
      if (actions.exhausted) exhaustedAt = n;
    }
    EXPECT_EQ(typed, c.keyIdlePoints);
    EXPECT_EQ(exhaustedAt, c.exhaustedAt);
  }
}

TEST(ScriptRunner, CloseEndsTheIdlePointsSteps) {
  ScriptRunner runner(Parse("shot:a.png,close,esc"));
  const ScriptRunner::Actions first = runner.AtIdlePoint(0);
  EXPECT_EQ(first.shots.size(), 1u);
  EXPECT_TRUE(first.close);
  EXPECT_TRUE(first.keys.empty());

  RunDescription config;
  config.program.closeExitCode = 9;
  config.script = Parse("frames:2,close");
  Machine machine(config);
  machine.Idle();
  machine.Idle();
  EXPECT_EQ(test::ExitCodeOf([&] { machine.Idle(); }), 9);
}

// No script and a script of no steps are not the same run: without a script the idle points
// go on; an empty script is used up at the first of them, which ends the run as a closed window
// does.
TEST(ScriptRunner, AnEmptyScriptEndsTheRunAndNoScriptDoesNot) {
  EXPECT_TRUE(ScriptRunner(Script{}).AtIdlePoint(0).exhausted);

  RunDescription config;
  config.program.closeExitCode = 9;
  Machine withoutScript(config);
  EXPECT_EQ(test::ExitCodeOf([&] {
              for (int i = 0; i < 100; ++i) withoutScript.Idle();
            }),
            -1);
  config.script = Script{};
  Machine emptyScript(config);
  EXPECT_EQ(test::ExitCodeOf([&] { emptyScript.Idle(); }), 9);
}

}  // namespace
}  // namespace host
