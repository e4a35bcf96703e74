// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The script's key names, read and written on the US keyboard's translation table.
#include "host/key_names.h"

#include <algorithm>
#include <iterator>

#include "host/hex_digits.h"
#include "host/key_table.h"

namespace host {

namespace {

// Turns script key names into keystrokes and back. Neither direction keeps a list of words: both
// work through the key table, by TranslateKey for named keys and CharacterStroke for single
// characters. Reading tries the fixed forms first, then strips modifier prefixes and looks up what
// is left. Writing runs candidate names through the same translation until one yields the stroke's
// word, so the name it picks reads back as that stroke.
struct NamedKey {
  std::string_view name;
  KeyPos pos;
};

constexpr NamedKey kKeyNames[] = {
    {"up", KeyPos::kUp},         {"down", KeyPos::kDown},  {"left", KeyPos::kLeft},
    {"right", KeyPos::kRight},   {"esc", KeyPos::kEscape}, {"enter", KeyPos::kEnter},
    {"space", KeyPos::kSpace},   {"tab", KeyPos::kTab},    {"backspace", KeyPos::kBackspace},
    {"home", KeyPos::kHome},     {"end", KeyPos::kEnd},    {"pgup", KeyPos::kPageUp},
    {"pgdn", KeyPos::kPageDown}, {"ins", KeyPos::kInsert}, {"del", KeyPos::kDelete},
    {"f1", KeyPos::kF1},         {"f2", KeyPos::kF2},      {"f3", KeyPos::kF3},
    {"f4", KeyPos::kF4},         {"f5", KeyPos::kF5},      {"f6", KeyPos::kF6},
    {"f7", KeyPos::kF7},         {"f8", KeyPos::kF8},      {"f9", KeyPos::kF9},
    {"f10", KeyPos::kF10},       {"f11", KeyPos::kF11},    {"f12", KeyPos::kF12},
};

// Shortens name only on a match, so a failed try leaves it whole for the next form.
bool TakePrefix(std::string_view& name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<pc::KeyStroke> KeyStrokeForName(std::string_view name) {
  if (TakePrefix(name, "char:")) {
    // Exactly one byte: an empty rest or a multi-byte UTF-8 character is refused.
    if (name.size() != 1) return std::nullopt;
    return CharacterStroke(name[0]);
  }
  if (name == "ctrl-break") return pc::KeyStroke{pc::KeyStroke::Kind::kCtrlBreak, 0};
  if (TakePrefix(name, "key:")) {
    // The word 0000 is what Ctrl-Break stores, which does more than store it.
    // Four hex digits, either case.
    const std::optional<uint32_t> word = name.size() == 4 ? HexValue(name) : std::nullopt;
    if (!word || *word == 0) return std::nullopt;
    return pc::KeyStroke{pc::KeyStroke::Kind::kWord, static_cast<uint16_t>(*word)};
  }

  Modifiers mods;
  // Prefixes may come in any order, each once. A repeated one stays in the name, which then
  // matches no key: shift-shift-tab gives nothing.
  for (;;) {
    if (!mods.shift && TakePrefix(name, "shift-")) {
      mods.shift = true;
    } else if (!mods.ctrl && TakePrefix(name, "ctrl-")) {
      mods.ctrl = true;
    } else if (!mods.alt && TakePrefix(name, "alt-")) {
      mods.alt = true;
    } else {
      break;
    }
  }
  const auto* const it = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                      [name](const NamedKey& key) { return key.name == name; });
  if (it == std::end(kKeyNames)) return std::nullopt;
  const pc::KeyStroke stroke = TranslateKey(it->pos, mods);
  if (stroke.kind == pc::KeyStroke::Kind::kNone) return std::nullopt;
  return stroke;
}

std::string KeyStepName(const pc::KeyStroke& stroke) {
  if (stroke.kind == pc::KeyStroke::Kind::kCtrlBreak) return "ctrl-break";
  if (stroke.kind != pc::KeyStroke::Kind::kWord) return {};
  // Compares the whole word, scan code included, so keys that type the same character stay
  // distinct.
  const auto same = [&stroke](const pc::KeyStroke& other) {
    return other.kind == pc::KeyStroke::Kind::kWord && other.word == stroke.word;
  };
  for (const NamedKey& key : kKeyNames) {
    // Bare names go first because some keys ignore Shift: 48E0 must become up, not shift-up.
    if (same(TranslateKey(key.pos, {}))) return std::string(key.name);
  }
  const auto ch = static_cast<char>(stroke.word & 0xFF);
  // The character's typing-block key must give this very word. Keypad minus, 4A2D, holds '-', but
  // CharacterStroke('-') gives 0C2D, so it ends as key:4A2D.
  if (const std::optional<pc::KeyStroke> typed = CharacterStroke(ch); typed && same(*typed)) {
    return std::string("char:") + ch;
  }
  // The prefixes in the order shift, ctrl, alt; the fewest first.
  constexpr std::string_view kPrefixes[] = {
      "shift-", "ctrl-", "alt-", "shift-ctrl-", "shift-alt-", "ctrl-alt-", "shift-ctrl-alt-"};
  for (const std::string_view prefix : kPrefixes) {
    Modifiers mods;
    mods.shift = prefix.find("shift-") != std::string_view::npos;
    mods.ctrl = prefix.find("ctrl-") != std::string_view::npos;
    mods.alt = prefix.find("alt-") != std::string_view::npos;
    for (const NamedKey& key : kKeyNames) {
      // For 0F00 the first prefix already matches, giving shift-tab.
      if (same(TranslateKey(key.pos, mods))) return std::string(prefix) + std::string(key.name);
    }
  }
  // KeyStrokeForName refuses key:0000, so no name is given.
  if (stroke.word == 0) return {};
  return "key:" + UpperHex(stroke.word, 4);
}

}  // namespace host
