// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
namespace {

using Kind = ScriptStep::Kind;
// Waits are held as whole nanoseconds in an int64_t, so the expected values below are exact
// integers: 1.5 seconds is kSecond + kSecond / 2, with no floating-point rounding to allow for.
constexpr int64_t kSecond = 1000000000;

// For texts that must parse. A refusal is recorded as a test failure with the parser's own
// message, and the caller gets an empty script; where a size assertion follows, that ends the test
// before a step is indexed.
Script Parse(std::string_view text) {
  std::string error;
  std::optional<Script> script = ParseScript(text, error);
  EXPECT_TRUE(script) << text << ": " << error;
  return script ? *script : Script{};
}

// The comma both separates steps and is a character that char: can take, so several cases turn on
// which role it has. In "char:,,esc" the first comma is the typed character and the second the
// separator, which gives two key steps and no empty one.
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
    // This has to be an assertion that ends the test: the loop below indexes the expected kinds by
    // the script's size.
    ASSERT_EQ(script.size(), c.kinds.size()) << c.text;
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(script[i].kind, c.kinds[i]) << c.text;
  }
}

// A key's word holds the scan code in its high byte and the character in its low byte. For char:H,
// 0x2348 is scan code 0x23 with 0x48, the ASCII code of a capital H.
TEST(ScriptParser, KeysAreTheUsKeyboardsWords) {
  const Script script = Parse("esc,char:,,enter,char:H");
  ASSERT_EQ(script.size(), 4u);
  EXPECT_EQ(script[0].key.word, 0x011B);
  EXPECT_EQ(script[0].text, "esc");
  EXPECT_EQ(script[1].key.word, 0x332C);  // the comma key
  EXPECT_EQ(script[1].text, "char:,");
  EXPECT_EQ(script[2].key.word, 0x1C0D);
  EXPECT_EQ(script[3].key.word, 0x2348);
  // Ctrl-Break is told from the other keys by its kind, so its word is not looked at.
  EXPECT_EQ(Parse("ctrl-break")[0].key.kind, pc::KeyStroke::Kind::kCtrlBreak);
  // The hex digits may be in lower case, and they become the word as they stand, with no key name
  // looked up.
  EXPECT_EQ(Parse("key:1e71")[0].key.word, 0x1E71);
  // The largest count accepted; one more is refused in BadScriptsNameTheStep.
  EXPECT_EQ(Parse("frames:1000000000")[0].frames, 1000000000);
}

TEST(ScriptParser, WaitsAndShots) {
  struct Case {
    std::string_view text;
    int64_t ns;
  };
  // The fraction is cut off, not rounded: 0.0000000019 seconds is 1.9 nanoseconds and gives 1. A
  // million seconds is the longest wait, 10^15 nanoseconds, well within an int64_t; 1000000.5 is
  // refused below.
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
  // The path is what follows "shot:", directory included. A script may name a directory, though a
  // recorded session's shot may not.
  const Script shots = Parse("shot:out/a.png,shot:b.txt");
  EXPECT_EQ(shots[0].shotPath, "out/a.png");
  EXPECT_EQ(shots[1].shotPath, "b.txt");
}

// Steps are counted from 1, and an empty step counts too: in "char:,," the first comma is the
// character, the second separates, and the fault is the empty step 2. A line feed separates
// nothing, so "esc\nesc" is one unknown step, quoted with the line feed as \x0A.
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
    // Declared anew for each case, so that a message left by an earlier refusal cannot satisfy a
    // later check.
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, error)) << c.text;
    // The expected text is only looked for within the message, so a case may give just the part it
    // is about, without the quoted step or the end of the sentence.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    // A refusal stays on one line even when the script itself holds a line feed.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace host
