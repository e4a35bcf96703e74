// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A page's keys (KeyboardEvent.code, .key and the modifier bits) through the one translation
// table, held against the words the US keyboard gives for the script's key names.
#include "host/web/dom_key_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/key_names.h"
#include "host/key_table.h"
#include "pc/keyboard.h"

namespace host {
namespace {

// Checks the page's keyboard translation in its separate steps and then as a whole. A code string
// gives a key position, the modifier bits give flags, and the key string gives a layout letter or
// 0; TranslateKey joins the three into a keystroke. The table test compares that keystroke with
// the one KeyStrokeForName gives for the script's name of the same key, so page and script must
// agree. The other tests pin down each step at its edges: the ends of key ranges, malformed codes,
// non-letters and single modifier bits.
struct DomKey {
  std::string_view code;
  std::string_view key;
  unsigned bits;
  std::string_view scriptName;  // what the script types for the same key
};

// One key of each kind the table names, with and without modifiers.
constexpr DomKey kKeys[] = {
    {"ArrowUp", "ArrowUp", 0, "up"},
    {"ArrowDown", "ArrowDown", 0, "down"},
    {"ArrowLeft", "ArrowLeft", dommod::kCtrl, "ctrl-left"},
    {"ArrowRight", "ArrowRight", dommod::kShift, "shift-right"},
    {"Escape", "Escape", 0, "esc"},
    {"Enter", "Enter", 0, "enter"},
    {"Space", " ", 0, "space"},
    {"Tab", "Tab", dommod::kShift, "shift-tab"},
    {"Backspace", "Backspace", 0, "backspace"},
    {"Home", "Home", 0, "home"},
    {"End", "End", 0, "end"},
    {"PageUp", "PageUp", 0, "pgup"},
    {"PageDown", "PageDown", dommod::kAlt, "alt-pgdn"},
    {"Insert", "Insert", 0, "ins"},
    {"Delete", "Delete", 0, "del"},
    {"F1", "F1", 0, "f1"},
    {"F10", "F10", dommod::kShift, "shift-f10"},
    {"F12", "F12", dommod::kCtrl, "ctrl-f12"},
    {"Pause", "Cancel", dommod::kCtrl, "ctrl-break"},
    {"KeyH", "H", dommod::kShift, "char:H"},
    {"KeyH", "h", 0, "char:h"},
    {"KeyP", "P", dommod::kCapsLock, "char:P"},
    {"KeyA", "a", 0, "char:a"},
    {"KeyM", "M", dommod::kShift | dommod::kNumLock, "char:M"},
    {"Digit1", "!", dommod::kShift, "char:!"},
    {"Digit0", "0", 0, "char:0"},
    {"Comma", ",", 0, "char:,"},
    {"Quote", "\"", dommod::kShift, "char:\""},
    {"Backquote", "`", 0, "char:`"},
    {"Slash", "?", dommod::kShift, "char:?"},
};

// For the "!" row the layout character is 0, since only letters count, so the result has to come
// from the Digit1 position and Shift. The "P" row has Caps Lock and no Shift, so the capital must
// come from the lock flag.
TEST(DomKeyCodes, PageKeysTypeWhatTheScriptTypes) {
  for (const DomKey& k : kKeys) {
    SCOPED_TRACE(std::string(k.code) + " as " + std::string(k.scriptName));
    const KeyPos pos = DomCodeToKeyPos(k.code);
    // An ASSERT ends the whole test at the first code without a position, leaving later rows
    // unchecked; the trace above names the row.
    ASSERT_NE(pos, KeyPos::kNone);
    const pc::KeyStroke got =
        TranslateKey(pos, DomBitsToModifiers(k.bits), DomKeyToLayoutChar(k.key));
    const std::optional<pc::KeyStroke> want = KeyStrokeForName(k.scriptName);
    // Must come before want is dereferenced: a script name that is not known would leave it empty.
    ASSERT_TRUE(want.has_value());
    EXPECT_EQ(got.kind, want->kind);
    EXPECT_EQ(got.word, want->word);
  }
}

// The ends of each run are listed because USB usages put 0 after 9, not before 1: a plain offset
// from the digit would misplace Digit0 and Numpad0.
TEST(DomKeyCodes, PositionsFollowTheUsbNumbering) {
  struct Case {
    std::string_view code;
    KeyPos pos;
  };
  constexpr Case kCases[] = {
      {"KeyA", KeyPos::kA},
      {"KeyZ", KeyPos::kZ},
      {"Digit1", KeyPos::k1},
      {"Digit9", KeyPos::k9},
      {"Digit0", KeyPos::k0},
      {"Numpad1", KeyPos::kKp1},
      {"Numpad9", KeyPos::kKp9},
      {"Numpad0", KeyPos::kKp0},
      {"NumpadEnter", KeyPos::kKpEnter},
      {"NumpadDecimal", KeyPos::kKpPeriod},
      {"F1", KeyPos::kF1},
      {"F12", KeyPos::kF12},
      {"IntlBackslash", KeyPos::kNonUsBackslash},
      {"Backslash", KeyPos::kBackslash},
      {"MetaLeft", KeyPos::kLeftGui},
      {"OSRight", KeyPos::kRightGui},
      {"ShiftRight", KeyPos::kRightShift},
      {"AltRight", KeyPos::kRightAlt},
  };
  for (const Case& c : kCases) EXPECT_EQ(DomCodeToKeyPos(c.code), c.pos) << c.code;
}

// The near misses demand a match of the whole string: F0 and F13 lie just outside F1 to F12, F01
// has a leading zero, Keya has the wrong case and the last entry a trailing space.
TEST(DomKeyCodes, CodesThePcDoesNotHaveAreNoKey) {
  for (std::string_view code :
       {"", "Unidentified", "F13", "F0", "F01", "Digit10", "Digit", "Numpad", "Numpad00", "Key",
        "KeyAA", "Keya", "keyA", "IntlRo", "NumpadEqual", "MediaPlayPause", "ArrowUp "}) {
    EXPECT_EQ(DomCodeToKeyPos(code), KeyPos::kNone) << "'" << code << "'";
  }
}

TEST(DomKeyCodes, TheLayoutsLetterMovesToItsKey) {
  // An AZERTY layout: the key in the Q position types a, with the Q key's scan code 10h.
  const pc::KeyStroke a =
      TranslateKey(DomCodeToKeyPos("KeyQ"), Modifiers{}, DomKeyToLayoutChar("a"));
  // The high byte is the scan code and the low byte the character: 10h and 61h for a. Had the
  // position alone chosen the letter, the low byte would be 71h, q.
  EXPECT_EQ(a.word, 0x1061);
  const pc::KeyStroke shifted = TranslateKey(
      DomCodeToKeyPos("KeyQ"), DomBitsToModifiers(dommod::kShift), DomKeyToLayoutChar("A"));
  // The layout letter is lowercased first, so the capital 41h comes from the Shift flag.
  EXPECT_EQ(shifted.word, 0x1041);
}

TEST(DomKeyCodes, OnlyOneLetterIsALayoutChar) {
  EXPECT_EQ(DomKeyToLayoutChar("q"), U'q');
  EXPECT_EQ(DomKeyToLayoutChar("Q"), U'q');
  // The symbols @, [, ` and { are the direct neighbours of A to Z and a to z in ASCII, so they
  // catch a range check that is off by one. The escaped entry is one letter but two UTF-8 bytes.
  for (std::string_view key : {"", "1", "!", " ", "Enter", "qq", "\xC3\xA4", "@", "[", "`", "{"}) {
    EXPECT_EQ(DomKeyToLayoutChar(key), 0u) << "'" << key << "'";
  }
}

TEST(DomKeyCodes, ModifierBitsEachSetOneFlag) {
  const Modifiers none = DomBitsToModifiers(0);
  EXPECT_FALSE(none.shift || none.ctrl || none.alt || none.capsLock || none.numLock);
  const Modifiers all = DomBitsToModifiers(0xFF);
  EXPECT_TRUE(all.shift && all.ctrl && all.alt && all.capsLock && all.numLock);
  EXPECT_TRUE(DomBitsToModifiers(dommod::kShift).shift);
  EXPECT_TRUE(DomBitsToModifiers(dommod::kCtrl).ctrl);
  EXPECT_TRUE(DomBitsToModifiers(dommod::kAlt).alt);
  EXPECT_TRUE(DomBitsToModifiers(dommod::kCapsLock).capsLock);
  EXPECT_TRUE(DomBitsToModifiers(dommod::kNumLock).numLock);
  // Locks must not pass for Shift.
  EXPECT_FALSE(DomBitsToModifiers(dommod::kCapsLock | dommod::kNumLock).shift);
}

}  // namespace
}  // namespace host
