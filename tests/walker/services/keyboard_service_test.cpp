// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// PollKey's translation and discards, the redirected-input mode, and the text helpers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/host_pipe.h"
#include "tests/walker/walker_rig.h"

namespace walker::test {
namespace {

// Each test puts keys into a fresh WalkerRig by name, as raw buffer words or as redirected bytes,
// and compares the text PollKey returns. An extended key is expected as two characters, a NUL and
// then the scan code, while a character key is expected as one. An empty KeyText means that
// nothing was reported, either because no key was there or because the key was discarded; the
// tests tell these apart by the simulated clock. MakeWalker must run before the services are used.
KeyText Ext(uint8_t scan) {
  return KeyText{'\0', static_cast<char>(scan)};
}
// Parentheses choose the count-and-character constructor; braces would make a two-character text
// beginning with code 1. Chr(0) is therefore one NUL character, not the empty text.
KeyText Chr(uint8_t code) {
  return KeyText(1, static_cast<char>(code));
}

TEST(PollKey, KeysAsTheUsKeyboardTypesThem) {
  struct Case {
    const char* key;
    KeyText text;
  };
  const Case cases[] = {
      {"up", Ext(72)},          {"down", Ext(80)},   {"left", Ext(75)},    {"right", Ext(77)},
      {"esc", Chr(27)},         {"char:H", Chr(72)}, {"char:h", Chr(104)}, {"space", Chr(32)},
      {"enter", Chr(13)},       {"f1", Ext(0x3B)},   {"f10", Ext(0x44)},   {"home", Ext(0x47)},
      {"end", Ext(0x4F)},       {"pgdn", Ext(0x51)}, {"del", Ext(0x53)},   {"alt-f1", Ext(0x68)},
      {"shift-tab", Ext(0x0F)}, {"f12", Ext(0x86)},  {"ctrl-up", {}},      {"ctrl-down", {}},
      {"alt-up", {}},
  };
  for (const Case& c : cases) {
    WalkerRig rig;
    rig.MakeWalker();
    rig.Type(c.key);
    EXPECT_EQ(rig.services().keyboard.PollKey(), c.text) << c.key;
    // Checked for the discarded keys too: ctrl-up gives empty text yet must leave the buffer, or
    // it would come back at the next poll.
    EXPECT_EQ(rig.machine().keyboard().Count(), 0) << c.key << ": the key is taken";
  }
}

TEST(PollKey, WordsWithTheEnhancedAndTheStandardFunctions) {
  struct Machine {
    const char* name;
    // The flag alone does not decide: with 0x10 set, models FCh, FEh and F8h count as enhanced,
    // but FDh and FFh as standard.
    uint8_t flags96, model;
  };
  const Machine enhanced[] = {{"AT with 101 keys", 0x10, 0xFC},
                              {"XT with 101 keys", 0x10, 0xFE},
                              {"later model", 0x10, 0xF8}};
  const Machine standard[] = {
      {"84 keys", 0x00, 0xFC}, {"model FDh", 0x10, 0xFD}, {"model FFh", 0x10, 0xFF}};
  struct Case {
    // The high byte is the scan code and the low byte the character: 0x2348 gives 48h, the letter
    // H. A low byte of 0 or E0h leaves the scan code to tell the key, so 0x4800 and 0x48E0 both
    // give Ext(0x48).
    uint16_t word;
    KeyText enhancedText, standardText;
  };
  const Case cases[] = {
      {0x4800, Ext(0x48), Ext(0x48)},  // the keypad's up arrow
      {0x48E0, Ext(0x48), Ext(0x48)},  // the separate up arrow
      {0x8DE0, {}, {}},                // Ctrl and the separate up arrow: lost
      {0x8D00, {}, {}},                // Ctrl and the keypad's up arrow
      {0x011B, Chr(27), Chr(27)},
      {0x2348, Chr(72), Chr(72)},
      {0xE00D, Chr(13), Chr(13)},  // the keypad's Enter
      {0x10F0, Ext(0x10), {}},     // an F0h-marked word: the standard form has none
      {0x1AF0, {}, {}},            // an F0h-marked word with an unlisted scan code
      {0x3500, {}, {}},            // an extended key with an unlisted scan code
      {0x8C00, Ext(0x8C), {}},     // the last listed code; the standard form stops at 84h
  };
  // A failed ASSERT_EQ leaves only this lambda, so the remaining machines are still tried.
  auto run = [&](const Machine& m, bool isEnhanced) {
    for (const Case& c : cases) {
      WalkerRig rig;
      // The flags and model are set before MakeWalker, so that start-up finds them when it settles
      // enhancedKeyboard.
      rig.machine().keyboard().SetKeyboardFlags96(m.flags96);
      rig.machine().keyboard().SetModelByte(m.model);
      rig.MakeWalker();
      ASSERT_EQ(rig.services().startup.enhancedKeyboard, isEnhanced) << m.name;
      rig.machine().keyboard().Store(c.word);
      EXPECT_EQ(rig.services().keyboard.PollKey(), isEnhanced ? c.enhancedText : c.standardText)
          << m.name << ", word " << std::hex << c.word;
    }
  };
  for (const Machine& m : enhanced) run(m, true);
  for (const Machine& m : standard) run(m, false);
}

TEST(PollKey, ScanCodeSetIsTheListedOne) {
  std::vector<int> reported;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int s = 0; s < 256; ++s) {
    if (IsReportedExtendedScan(static_cast<uint8_t>(s))) reported.push_back(s);
  }
  std::vector<int> expected = {0x03, 0x0F, 0x4B, 0x4D};
  for (int s = 0x10; s <= 0x19; ++s) expected.push_back(s);
  for (int s = 0x1E; s <= 0x26; ++s) expected.push_back(s);
  for (int s = 0x2C; s <= 0x32; ++s) expected.push_back(s);
  for (int s = 0x3B; s <= 0x44; ++s) expected.push_back(s);
  for (int s = 0x47; s <= 0x49; ++s) expected.push_back(s);
  for (int s = 0x4F; s <= 0x8C; ++s) expected.push_back(s);
  // The single codes were listed first, so 4Bh stands before 10h until the sort; the reported
  // codes are gathered in rising order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reported, expected);
}

TEST(PollKey, CtrlBreakIsDroppedAndThePollGoesOn) {
  WalkerRig rig;
  rig.MakeWalker();
  rig.Type("ctrl-break");
  rig.machine().keyboard().Store(0x4800);
  // One call skips the break and returns the arrow behind it.
  EXPECT_EQ(rig.services().keyboard.PollKey(), Ext(72));

  // A Ctrl-Break alone: nothing, and the poll did find a key, so it is no idle point.
  rig.Type("ctrl-break");
  const int64_t before = rig.machine().NowNs();
  EXPECT_EQ(rig.services().keyboard.PollKey(), KeyText{});
  EXPECT_EQ(rig.machine().NowNs(), before);
}

TEST(PollKey, AnEmptyPollIsAnIdlePointAndADiscardedKeyIsNot) {
  WalkerRig rig;
  rig.MakeWalker();
  const int64_t t0 = rig.machine().NowNs();
  EXPECT_EQ(rig.services().keyboard.PollKey(), KeyText{});
  const int64_t t1 = rig.machine().NowNs();
  EXPECT_GT(t1, t0) << "the simulated clock moves one frame at an idle point";
  // A discarded key gives the same empty text as an empty buffer, so only the unmoved clock shows
  // that a key was found.
  rig.Type("ctrl-up");
  EXPECT_EQ(rig.services().keyboard.PollKey(), KeyText{});
  EXPECT_EQ(rig.machine().NowNs(), t1);
}

TEST(PollKey, RedirectedInputIsReadByteByByteAndItsEndEndsTheProgram) {
  ::test::HostPipe input;
  // The length is given because the text holds a NUL, at which a plain C string would end before
  // the x.
  input.Put(std::string_view("HK\x1B\0x", 5));
  // An empty pipe reports its end only once the writing side is closed; the sixth poll relies on
  // that.
  input.CloseWrite();
  {
    WalkerRig rig(InputFrom(input.ReadEnd()));
    rig.MakeWalker();
    // Leaves text mode first, so that finding mode 3 at the end proves the display was set back.
    rig.services().display.EnterGraphicsMode();
    rig.Type("up");  // the keyboard is not read
    KeyboardService& keyboard = rig.services().keyboard;
    EXPECT_EQ(keyboard.PollKey(), Chr('H'));
    EXPECT_EQ(keyboard.PollKey(), Chr('K'));
    EXPECT_EQ(keyboard.PollKey(), Chr(27));
    // A zero byte is a key of its own here, not the start of an extended key: the x after it
    // arrives separately.
    EXPECT_EQ(keyboard.PollKey(), Chr(0));
    EXPECT_EQ(keyboard.PollKey(), Chr('x'));
    EXPECT_EQ(ExitCodeOf([&] { keyboard.PollKey(); }), 0);
    EXPECT_EQ(rig.machine().bios().GetMode().mode, 0x03) << "ended as EndProgram ends";
    EXPECT_EQ(rig.machine().keyboard().Count(), 1);
  }
}

TEST(TextHelpers, RightChrAndComparison) {
  WalkerRig rig;
  rig.MakeWalker();
  TextHelpers& text = rig.services().text;
  // Two characters, NUL and H (72), so Right by 1 gives "H" and by 300 the whole text.
  const std::string up = Ext(72);
  EXPECT_EQ(text.Right(up, 1), "H");
  EXPECT_EQ(text.Right("K", 1), "K");
  EXPECT_EQ(text.Right(up, 2), up);
  EXPECT_EQ(text.Right(up, 300), up);
  EXPECT_EQ(text.Right(up, 0), "");
  EXPECT_EQ(text.Right("", 1), "");
  EXPECT_EQ(text.Chr(72), "H");
  EXPECT_EQ(text.Chr(0), std::string(1, '\0'));
  EXPECT_EQ(text.Chr(255), std::string(1, '\xFF'));
  EXPECT_TRUE(TextHelpers::Same(text.Chr(27), "\x1b"));
  EXPECT_FALSE(TextHelpers::Same(up, "H"));
  // The length counts: a lone NUL is not the empty text.
  EXPECT_FALSE(TextHelpers::Same("", std::string(1, '\0')));
  EXPECT_EQ(ExitCodeOf([&] { text.Right(up, -1); }), 5);
}

TEST(TextHelpers, ChrOutsideTheByteIsIllegal) {
  // 256 and -1 lie just outside the accepted range, whose ends 0 and 255 are tested above. Each
  // call ends the program, so each code gets its own rig.
  for (const int16_t code : {int16_t{256}, int16_t{-1}, int16_t{32767}}) {
    WalkerRig rig;
    rig.MakeWalker();
    EXPECT_EQ(ExitCodeOf([&] { rig.services().text.Chr(code); }), 5) << code;
  }
}

}  // namespace
}  // namespace walker::test
