// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The US 101/102-key keyboard as the host sees it: key positions, the modifier state, and the
// translation table from a key-down to the stroke that the keyboard BIOS stores.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard.h"

namespace host {

// A key's position on the keyboard, numbered as USB HID usages (the numbers SDL's scancodes
// use as well), so any frontend can hand its key positions over unchanged.
// Laid out by hand, one line per run of consecutive usages begun by its number, as the usage
// table lists them; the formatter's one name a line would hide the runs and where they start.
// clang-format off
enum class KeyPos : uint16_t {
  kNone = 0,
  kA = 4, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k1 = 30, k2, k3, k4, k5, k6, k7, k8, k9, k0,
  kEnter = 40, kEscape, kBackspace, kTab, kSpace,
  kMinus = 45, kEquals, kLeftBracket, kRightBracket, kBackslash, kNonUsHash,
  kSemicolon = 51, kApostrophe, kGrave, kComma, kPeriod, kSlash,
  kCapsLock = 57,
  kF1 = 58, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kPrintScreen = 70, kScrollLock, kPause,
  kInsert = 73, kHome, kPageUp, kDelete, kEnd, kPageDown,
  kRight = 79, kLeft, kDown, kUp,
  kNumLock = 83, kKpDivide, kKpMultiply, kKpMinus, kKpPlus, kKpEnter,
  kKp1 = 89, kKp2, kKp3, kKp4, kKp5, kKp6, kKp7, kKp8, kKp9, kKp0, kKpPeriod,
  kNonUsBackslash = 100,
  kLeftCtrl = 224, kLeftShift, kLeftAlt, kLeftGui, kRightCtrl, kRightShift, kRightAlt, kRightGui,
};
// clang-format on

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
};

// Translates a key-down into the stroke the keyboard BIOS stores, by the US 101/102-key
// keyboard's table. The scan code follows the key's position; for letters the character follows
// layoutChar, the character the host's layout gives for that key (0: the US layout's own), with the
// BIOS's normal, Shift, Ctrl and Alt rules. Words are as the enhanced BIOS stores them (E0h
// character codes for the separate cursor block, the fill-in character F0h for keys the standard
// form does not have); keys that store nothing give kNone. A letter from the host layout on any
// typing-block key makes it type that letter (and its Ctrl code) with its own scan code.
pc::KeyStroke TranslateKey(KeyPos pos, Modifiers mods, char32_t layoutChar = 0);

// The key and Shift state with which the US keyboard types a printable character (20h to 7Eh),
// as its stroke; nothing for any other character.
std::optional<pc::KeyStroke> CharacterStroke(char ch);

}  // namespace host
