// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script.h"

#include <gtest/gtest.h>

#include "host/machine.h"
#include "tests/support/program_end.h"

namespace host {
namespace {

using Kind = ScriptStep::Kind;
constexpr int64_t kSecond = 1000000000;

Script Parse(std::string_view text) {
  std::string error;
  std::optional<Script> script = ParseScript(text, error);
  EXPECT_TRUE(script) << text << ": " << error;
  return script ? *script : Script{};
}

TEST(ScriptParser, GoodScripts) {
  struct Case {
    std::string_view text;
    std::vector<Kind> kinds;
  };
  const Case cases[] = {
      {"esc", {Kind::kKey}},
      {"char:,", {Kind::kKey}},
      {"char:,,esc", {Kind::kKey, Kind::kKey}},
      {"char:,,char:,", {Kind::kKey, Kind::kKey}},
      {"esc,char:,", {Kind::kKey, Kind::kKey}},
      {"char:a,char:A", {Kind::kKey, Kind::kKey}},
      {"shot:a.png,wait:0.5,shot:dir/b.txt,ctrl-break",
       {Kind::kShot, Kind::kWait, Kind::kShot, Kind::kKey}},
      {"up,down,left,right,enter,space,tab,backspace",
       {Kind::kKey, Kind::kKey, Kind::kKey, Kind::kKey, Kind::kKey, Kind::kKey, Kind::kKey,
        Kind::kKey}},
      {"shift-tab,ctrl-up,alt-f4,f12", {Kind::kKey, Kind::kKey, Kind::kKey, Kind::kKey}},
      {"frames:0,frames:70,close,key:1E01",
       {Kind::kFrames, Kind::kFrames, Kind::kClose, Kind::kKey}},
  };
  for (const Case& c : cases) {
    const Script script = Parse(c.text);
    ASSERT_EQ(script.size(), c.kinds.size()) << c.text;
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(script[i].kind, c.kinds[i]) << c.text;
  }
}

TEST(ScriptParser, KeysAreTheUsKeyboardsWords) {
  const Script script = Parse("esc,char:,,enter,char:H");
  ASSERT_EQ(script.size(), 4u);
  EXPECT_EQ(script[0].key.word, 0x011B);
  EXPECT_EQ(script[0].text, "esc");
  EXPECT_EQ(script[1].key.word, 0x332C);  // the comma key
  EXPECT_EQ(script[1].text, "char:,");
  EXPECT_EQ(script[2].key.word, 0x1C0D);
  EXPECT_EQ(script[3].key.word, 0x2348);
  EXPECT_EQ(Parse("ctrl-break")[0].key.kind, pc::KeyStroke::Kind::kCtrlBreak);
  EXPECT_EQ(Parse("key:1e71")[0].key.word, 0x1E71);
  EXPECT_EQ(Parse("frames:1000000000")[0].frames, 1000000000);
}

TEST(ScriptParser, WaitsAndShots) {
  struct Case {
    std::string_view text;
    int64_t ns;
  };
  const Case waits[] = {
      {"wait:0", 0},
      {"wait:1", kSecond},
      {"wait:1.5", kSecond + kSecond / 2},
      {"wait:0.25", kSecond / 4},
      {"wait:.5", kSecond / 2},
      {"wait:2.000000001", 2 * kSecond + 1},
      {"wait:0.0000000019", 1},  // past nanoseconds the digits are dropped
      {"wait:1000000", 1000000 * kSecond},
  };
  for (const Case& c : waits) {
    const Script script = Parse(c.text);
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].kind, Kind::kWait);
    EXPECT_EQ(script[0].waitNs, c.ns) << c.text;
  }
  const Script shots = Parse("shot:out/a.png,shot:b.txt");
  EXPECT_EQ(shots[0].shotPath, "out/a.png");
  EXPECT_EQ(shots[1].shotPath, "b.txt");
}

TEST(ScriptParser, BadScriptsNameTheStep) {
  struct Case {
    std::string_view text;
    std::string message;
  };
  const Case cases[] = {
      {"", "the script is empty"},
      {"jump", "bad script step 'jump' (step 1): unknown key name"},
      {"esc,esc,jump", "bad script step 'jump' (step 3): unknown key name"},
      {"esc,,esc", "bad script step '' (step 2): empty step"},
      {",esc", "bad script step '' (step 1): empty step"},
      {"esc,", "bad script step '' (step 2): empty step"},
      {"char:,,", "bad script step '' (step 2): empty step"},
      {"ESC", "bad script step 'ESC' (step 1): unknown key name"},
      {" esc", "bad script step ' esc' (step 1): unknown key name"},
      {"char:", "bad script step 'char:' (step 1): char: takes one printable character"},
      {"char:ab", "bad script step 'char:ab' (step 1): char: takes one printable character"},
      {"char:\x01", "bad script step 'char:\\x01' (step 1): char: takes one printable character"},
      {"wait:", "bad script step 'wait:' (step 1): wait needs a number of seconds"},
      {"wait:-1", "bad script step 'wait:-1' (step 1): the wait must not be negative"},
      {"wait:x", "bad script step 'wait:x' (step 1): the wait is not a decimal number of seconds"},
      {"wait:1.2.3", "bad script step 'wait:1.2.3' (step 1): the wait is not a decimal number"},
      {"wait:.", "bad script step 'wait:.' (step 1): the wait is not a decimal number"},
      {"wait:+1", "bad script step 'wait:+1' (step 1): the wait is not a decimal number"},
      {"wait:1e3", "bad script step 'wait:1e3' (step 1): the wait is not a decimal number"},
      {"wait:1000000.5", "bad script step 'wait:1000000.5' (step 1): the wait is longer than"},
      {"wait:99999999999999999999999", "(step 1): the wait is longer than"},
      {"shot:", "bad script step 'shot:' (step 1): a shot needs a file name"},
      {"shot:a.bmp", "bad script step 'shot:a.bmp' (step 1): a shot's file name must end in"},
      {"shot:a.PNG", "(step 1): a shot's file name must end in .png or .txt"},
      {"shot:a", "(step 1): a shot's file name must end in .png or .txt"},
      {"shot:.png", "(step 1): a shot's file name must end in .png or .txt"},
      {"shot:dir/.txt", "(step 1): a shot's file name must end in .png or .txt"},
      {"shot:a.png/b", "(step 1): a shot's file name must end in .png or .txt"},
      {"esc\nesc", "bad script step 'esc\\x0Aesc' (step 1): unknown key name"},
      {"frames:", "bad script step 'frames:' (step 1): frames takes a whole number of idle"},
      {"frames:-1", "(step 1): frames takes a whole number of idle points"},
      {"frames:1.5", "(step 1): frames takes a whole number of idle points"},
      {"frames:1000000001", "(step 1): more than 1000000000 frames"},
      {"frames:99999999999999999999999", "(step 1): more than 1000000000 frames"},
      {"close:", "bad script step 'close:' (step 1): unknown key name"},
      {"time:12:00:00.00", "bad script step 'time:12:00:00.00' (step 1): unknown key name"},
      {"key:0000", "(step 1): key: takes four hex digits, not 0000"},
      {"key:12345", "(step 1): key: takes four hex digits, not 0000"},
      {"key:12G4", "(step 1): key: takes four hex digits, not 0000"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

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
