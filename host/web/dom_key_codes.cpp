// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/web/dom_key_codes.h"

namespace host {
namespace {

struct CodeName {
  std::string_view code;
  KeyPos pos;
};

// The codes whose names do not follow a numbered pattern (letters, digits, F-keys and the
// keypad digits are worked out below).
constexpr CodeName kNamedCodes[] = {
    {"Enter", KeyPos::kEnter},
    {"Escape", KeyPos::kEscape},
    {"Backspace", KeyPos::kBackspace},
    {"Tab", KeyPos::kTab},
    {"Space", KeyPos::kSpace},
    {"Minus", KeyPos::kMinus},
    {"Equal", KeyPos::kEquals},
    {"BracketLeft", KeyPos::kLeftBracket},
    {"BracketRight", KeyPos::kRightBracket},
    // Browsers name the ISO key beside Enter (# ~) "Backslash" as well; a PC keyboard gives
    // both keys the scan code 2Bh.
    {"Backslash", KeyPos::kBackslash},
    {"Semicolon", KeyPos::kSemicolon},
    {"Quote", KeyPos::kApostrophe},
    {"Backquote", KeyPos::kGrave},
    {"Comma", KeyPos::kComma},
    {"Period", KeyPos::kPeriod},
    {"Slash", KeyPos::kSlash},
    {"CapsLock", KeyPos::kCapsLock},
    {"PrintScreen", KeyPos::kPrintScreen},
    {"ScrollLock", KeyPos::kScrollLock},
    {"Pause", KeyPos::kPause},
    {"Insert", KeyPos::kInsert},
    {"Home", KeyPos::kHome},
    {"PageUp", KeyPos::kPageUp},
    {"Delete", KeyPos::kDelete},
    {"End", KeyPos::kEnd},
    {"PageDown", KeyPos::kPageDown},
    {"ArrowRight", KeyPos::kRight},
    {"ArrowLeft", KeyPos::kLeft},
    {"ArrowDown", KeyPos::kDown},
    {"ArrowUp", KeyPos::kUp},
    {"NumLock", KeyPos::kNumLock},
    {"NumpadDivide", KeyPos::kKpDivide},
    {"NumpadMultiply", KeyPos::kKpMultiply},
    {"NumpadSubtract", KeyPos::kKpMinus},
    {"NumpadAdd", KeyPos::kKpPlus},
    {"NumpadEnter", KeyPos::kKpEnter},
    {"NumpadDecimal", KeyPos::kKpPeriod},
    {"IntlBackslash", KeyPos::kNonUsBackslash},
    {"ControlLeft", KeyPos::kLeftCtrl},
    {"ShiftLeft", KeyPos::kLeftShift},
    {"AltLeft", KeyPos::kLeftAlt},
    {"MetaLeft", KeyPos::kLeftGui},
    {"OSLeft", KeyPos::kLeftGui},  // older browsers' name for MetaLeft
    {"ControlRight", KeyPos::kRightCtrl},
    {"ShiftRight", KeyPos::kRightShift},
    {"AltRight", KeyPos::kRightAlt},
    {"MetaRight", KeyPos::kRightGui},
    {"OSRight", KeyPos::kRightGui},
};

KeyPos Offset(KeyPos first, int n) {
  return static_cast<KeyPos>(static_cast<int>(first) + n);
}

// The number after prefix when code is prefix followed by only digits, within 0..max; -1
// otherwise.
int NumberAfter(std::string_view code, std::string_view prefix, int max) {
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
  const std::string_view digits = code.substr(prefix.size());
  if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= max ? value : -1;
}

}  // namespace

KeyPos DomCodeToKeyPos(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return Offset(KeyPos::kA, code[3] - 'A');
  }
  // Digit1..Digit9 are usages 30..38, Digit0 follows them; the keypad orders them alike.
  if (const int digit = NumberAfter(code, "Digit", 9); digit >= 0) {
    return digit == 0 ? KeyPos::k0 : Offset(KeyPos::k1, digit - 1);
  }
  if (const int digit = NumberAfter(code, "Numpad", 9); digit >= 0) {
    return digit == 0 ? KeyPos::kKp0 : Offset(KeyPos::kKp1, digit - 1);
  }
  if (const int f = NumberAfter(code, "F", 12); f >= 1) return Offset(KeyPos::kF1, f - 1);
  for (const CodeName& entry : kNamedCodes) {
    if (entry.code == code) return entry.pos;
  }
  return KeyPos::kNone;
}

char32_t DomKeyToLayoutChar(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return static_cast<char32_t>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char32_t>(c - 'A' + 'a');
  return 0;
}

Modifiers DomBitsToModifiers(unsigned bits) {
  Modifiers mods;
  mods.shift = (bits & dommod::kShift) != 0;
  mods.ctrl = (bits & dommod::kCtrl) != 0;
  mods.alt = (bits & dommod::kAlt) != 0;
  mods.capsLock = (bits & dommod::kCapsLock) != 0;
  mods.numLock = (bits & dommod::kNumLock) != 0;
  return mods;
}

}  // namespace host
