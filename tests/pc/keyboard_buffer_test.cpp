// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The type-ahead buffer: its size, order, Ctrl-Break, and what the standard form drops.
#include <gtest/gtest.h>

#include <optional>

#include "pc/keyboard.h"

namespace pc {
namespace {

TEST(KeyboardBuffer, FifteenKeysFitAndTheSixteenthIsDropped) {
  Keyboard kb;
  for (uint16_t i = 1; i <= 15; ++i) EXPECT_TRUE(kb.Store(static_cast<uint16_t>(0x1E00 + i)));
  EXPECT_FALSE(kb.Store(0x2368));
  EXPECT_EQ(kb.Count(), 15);
  for (uint16_t i = 1; i <= 15; ++i) EXPECT_EQ(kb.Take(true), 0x1E00 + i);
  EXPECT_FALSE(kb.Take(true).has_value());
  EXPECT_FALSE(kb.Peek(false).has_value());
}

TEST(KeyboardBuffer, KeepsOrderAcrossTheRingsEnd) {
  Keyboard kb;
  uint16_t next = 0;
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(kb.Store(static_cast<uint16_t>(0x1000 + round)));
    ASSERT_TRUE(kb.Store(static_cast<uint16_t>(0x2000 + round)));
    EXPECT_EQ(kb.Take(true), 0x1000 + next);
    EXPECT_EQ(kb.Take(false), 0x2000 + next);
    ++next;
  }
  EXPECT_EQ(kb.Count(), 0);
}

TEST(KeyboardBuffer, PeekDoesNotTake) {
  Keyboard kb;
  kb.Store(0x011B);
  EXPECT_EQ(kb.Peek(false), 0x011B);
  EXPECT_EQ(kb.Peek(true), 0x011B);
  EXPECT_EQ(kb.Count(), 1);
}

TEST(KeyboardBuffer, CtrlBreakEmptiesTheBufferAndStoresZero) {
  Keyboard kb;
  kb.Store(0x1E61);
  kb.Store(0x48E0);
  EXPECT_FALSE(kb.BreakFlag());
  kb.Deliver({KeyStroke::Kind::kCtrlBreak, 0});
  EXPECT_TRUE(kb.BreakFlag());
  EXPECT_EQ(kb.Count(), 1);
  EXPECT_EQ(kb.Peek(false), 0x0000);  // the standard form keeps it
  EXPECT_EQ(kb.Take(true), 0x0000);
  kb.ClearBreakFlag();
  EXPECT_FALSE(kb.BreakFlag());
}

TEST(KeyboardBuffer, CtrlBreakFindsRoomInAFullBuffer) {
  Keyboard kb;
  for (int i = 0; i < 20; ++i) kb.Store(0x1E61);
  kb.Deliver({KeyStroke::Kind::kCtrlBreak, 0});
  EXPECT_EQ(kb.Count(), 1);
  EXPECT_EQ(kb.Take(false), 0x0000);
}

TEST(KeyboardBuffer, DeliverOfNothingStoresNothing) {
  Keyboard kb;
  kb.Deliver({});
  EXPECT_EQ(kb.Count(), 0);
  kb.Deliver({KeyStroke::Kind::kWord, 0x2348});
  EXPECT_EQ(kb.Take(false), 0x2348);
}

// Each word as the two read forms give it. A word the standard form has no form for (a scan code
// above 84h, an F0h fill-in) is dropped by its peek and read, which go on to the next word.
TEST(KeyboardBuffer, WordsThroughTheStandardAndTheEnhancedForm) {
  const std::optional<uint16_t> kDropped;
  const struct {
    const char* what;
    uint16_t stored;
    std::optional<uint16_t> standard, enhanced;
  } cases[] = {
      {"H", 0x2348, 0x2348, 0x2348},
      {"Ctrl+Up: scan code above 84h", 0x8DE0, kDropped, 0x8DE0},
      {"F11: scan code above 84h", 0x8500, kDropped, 0x8500},
      {"Ctrl+PgUp: 84h still has a standard form", 0x84E0, 0x8400, 0x84E0},
      {"Alt+Backspace: the fill-in F0h", 0x0EF0, kDropped, 0x0E00},
      {"Up: E0h of the cursor block", 0x48E0, 0x4800, 0x48E0},
      {"keypad Enter: scan code E0h", 0xE00D, 0x1C0D, 0xE00D},
      {"keypad slash: scan code E0h", 0xE02F, 0x352F, 0xE02F},
      // Alt with keypad digits types a character by its code: the scan code is 0, and E0h and
      // F0h are then plain characters.
      {"character E0h typed by its code", 0x00E0, 0x00E0, 0x00E0},
      {"character F0h typed by its code", 0x00F0, 0x00F0, 0x00F0},
  };
  const uint16_t next = 0x1E61;  // a, stored behind each word
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keyboard standard;
    standard.Store(c.stored);
    standard.Store(next);
    EXPECT_EQ(standard.Peek(false), c.standard ? c.standard : next);
    EXPECT_EQ(standard.Count(), c.standard ? 2 : 1);
    EXPECT_EQ(standard.Take(false), c.standard ? c.standard : next);

    Keyboard enhanced;
    enhanced.Store(c.stored);
    enhanced.Store(next);
    EXPECT_EQ(enhanced.Peek(true), c.enhanced);
    EXPECT_EQ(enhanced.Take(true), c.enhanced);
    EXPECT_EQ(enhanced.Take(true), next);
  }
}

TEST(KeyboardBuffer, FlushEmpties) {
  Keyboard kb;
  kb.Store(0x1E61);
  kb.Store(0x1E61);
  kb.Flush();
  EXPECT_EQ(kb.Count(), 0);
  EXPECT_FALSE(kb.Peek(true).has_value());
}

}  // namespace
}  // namespace pc
