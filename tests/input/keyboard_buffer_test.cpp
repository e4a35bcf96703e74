// The type-ahead buffer: its size, order, Ctrl-Break, and what the standard form drops.
#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace pc {
namespace {

// Exercises the Keyboard type-ahead buffer directly, mostly with raw words passed to Store, and
// with strokes passed to Deliver where Ctrl-Break or an empty stroke matters. Words come out in
// the order they went in, through Take or Peek, whose argument chooses the enhanced form (true) or
// the standard one (false). The buffer holds 15 words and refuses more, while Ctrl-Break clears it
// first and so always finds room.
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
  // Eighty words pass through a buffer that holds 15, so its positions are reused several times,
  // though at most two words wait at once.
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
  // The last five stores are refused, which leaves the buffer full when the break arrives.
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

TEST(KeyboardBuffer, StandardPeekSkipsWordsWithoutAStandardForm) {
  Keyboard kb;
  kb.Store(0x8DE0);  // Ctrl+Up
  kb.Store(0x8500);  // F11
  kb.Store(0x0EF0);  // Alt+Backspace
  kb.Store(0x2348);
  EXPECT_EQ(kb.Peek(false), 0x2348);
  // Looking in the standard form removes the words it skips: three of the four are gone, and only
  // the one it returned still waits.
  EXPECT_EQ(kb.Count(), 1);
}

TEST(KeyboardBuffer, EnhancedFormSeesEveryWord) {
  Keyboard kb;
  kb.Store(0x8DE0);
  kb.Store(0x0EF0);
  EXPECT_EQ(kb.Take(true), 0x8DE0);
  EXPECT_EQ(kb.Take(true), 0x0E00);  // the fill-in F0h reads as 00h
}

TEST(KeyboardBuffer, CharactersTypedByCodeKeepTheirCodeInBothForms) {
  // Alt with keypad digits types a character by its code: the scan code is 0, and E0h and
  // F0h are then plain characters.
  for (const uint16_t word : {uint16_t{0x00E0}, uint16_t{0x00F0}}) {
    Keyboard kb;
    kb.Store(word);
    // Two copies, because each of the two reads below takes one.
    kb.Store(word);
    EXPECT_EQ(kb.Take(false), word);
    EXPECT_EQ(kb.Take(true), word);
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

TEST(KeyboardBuffer, ReportsAnEnhancedKeyboardOnAnAtClassMachine) {
  Keyboard kb;
  EXPECT_EQ(kb.KeyboardFlags96() & 0x10, 0x10);
  EXPECT_EQ(kb.ModelByte(), 0xFC);
}

}  // namespace
}  // namespace pc
