// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Keys as a web page sees them, in the PC's terms: KeyboardEvent.code names the key's
// position (the same positions as USB HID usages), KeyboardEvent.key the character the
// reader's layout gives it, and the event's modifier flags arrive packed in one number.
#pragma once

#include <string_view>

#include "host/key_table.h"

namespace host {

// The modifier bits the page packs from a KeyboardEvent (shiftKey, ctrlKey, altKey and
// getModifierState("CapsLock"/"NumLock")).
namespace dommod {
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kCtrl = 2;
inline constexpr unsigned kAlt = 4;
inline constexpr unsigned kCapsLock = 8;
inline constexpr unsigned kNumLock = 16;
}  // namespace dommod

// The position for a KeyboardEvent.code ("KeyA", "ArrowUp", "Numpad7", "IntlBackslash"...);
// kNone for codes of keys the PC keyboard does not have ("MetaLeft" is the Windows key, which
// it has) and for "Unidentified".
KeyPos DomCodeToKeyPos(std::string_view code);

// The layout's letter for TranslateKey: the letter in lower case when KeyboardEvent.key is one
// letter A to Z of either case, 0 otherwise (the US layout's own character is then used).
char32_t DomKeyToLayoutChar(std::string_view key);

Modifiers DomBitsToModifiers(unsigned bits);

}  // namespace host
