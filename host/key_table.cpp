// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The translation table of the US 101/102-key keyboard, from host key positions to the words
// the keyboard BIOS stores.
//
// One row per key position, with the word the keyboard interrupt stores for the key alone and
// with Shift, Ctrl and Alt, as the enhanced BIOS stores them (0: the combination stores nothing).
// Alt is looked at first, then Ctrl, then Shift, as the BIOS does. CapsLock turns the case of
// letters only; on the keypad NumLock swaps the two columns (so Shift with NumLock gives the
// cursor words back). Ctrl with Pause or ScrollLock is Break.
//
// The character codes in the buffer are those of the enhanced keyboard: E0h for the separate
// cursor block, the scan code E0h for keypad Enter and slash, and the fill-in F0h for keys whose
// combination the 83-key keyboard did not have (Alt with Escape, Backspace, Enter, the brackets
// and the punctuation keys, Alt with the keypad operators, the keypad's centre key). The read
// functions make the standard and enhanced forms out of them (keyboard.cpp).
#include "host/key_table.h"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

enum RowKind : uint8_t {
  kPlain,   // the four columns as they stand
  kLetter,  // CapsLock turns the case; a letter from the host layout replaces the character
  kKeypad,  // normal: NumLock off (cursor words); shift: NumLock on (digits)
  kBreak,   // Ctrl gives Break; nothing else stores a word
};

struct KeyRow {
  KeyPos pos;
  uint16_t normal, shift, ctrl, alt;
  RowKind kind;
};

// Ordered with the typing block first, so that a character is found on the key a typist
// would use (the `char:` names) before the keypad's copy of it.
constexpr KeyRow kKeyTable[] = {
    // The digit row.
    {KeyPos::k1, 0x0231, 0x0221, 0x0000, 0x7800, kPlain},
    {KeyPos::k2, 0x0332, 0x0340, 0x0300, 0x7900, kPlain},
    {KeyPos::k3, 0x0433, 0x0423, 0x0000, 0x7A00, kPlain},
    {KeyPos::k4, 0x0534, 0x0524, 0x0000, 0x7B00, kPlain},
    {KeyPos::k5, 0x0635, 0x0625, 0x0000, 0x7C00, kPlain},
    {KeyPos::k6, 0x0736, 0x075E, 0x071E, 0x7D00, kPlain},
    {KeyPos::k7, 0x0837, 0x0826, 0x0000, 0x7E00, kPlain},
    {KeyPos::k8, 0x0938, 0x092A, 0x0000, 0x7F00, kPlain},
    {KeyPos::k9, 0x0A39, 0x0A28, 0x0000, 0x8000, kPlain},
    {KeyPos::k0, 0x0B30, 0x0B29, 0x0000, 0x8100, kPlain},
    {KeyPos::kMinus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, kPlain},
    {KeyPos::kEquals, 0x0D3D, 0x0D2B, 0x0000, 0x8300, kPlain},
    // Letters.
    {KeyPos::kA, 0x1E61, 0x1E41, 0x1E01, 0x1E00, kLetter},
    {KeyPos::kB, 0x3062, 0x3042, 0x3002, 0x3000, kLetter},
    {KeyPos::kC, 0x2E63, 0x2E43, 0x2E03, 0x2E00, kLetter},
    {KeyPos::kD, 0x2064, 0x2044, 0x2004, 0x2000, kLetter},
    {KeyPos::kE, 0x1265, 0x1245, 0x1205, 0x1200, kLetter},
    {KeyPos::kF, 0x2166, 0x2146, 0x2106, 0x2100, kLetter},
    {KeyPos::kG, 0x2267, 0x2247, 0x2207, 0x2200, kLetter},
    {KeyPos::kH, 0x2368, 0x2348, 0x2308, 0x2300, kLetter},
    {KeyPos::kI, 0x1769, 0x1749, 0x1709, 0x1700, kLetter},
    {KeyPos::kJ, 0x246A, 0x244A, 0x240A, 0x2400, kLetter},
    {KeyPos::kK, 0x256B, 0x254B, 0x250B, 0x2500, kLetter},
    {KeyPos::kL, 0x266C, 0x264C, 0x260C, 0x2600, kLetter},
    {KeyPos::kM, 0x326D, 0x324D, 0x320D, 0x3200, kLetter},
    {KeyPos::kN, 0x316E, 0x314E, 0x310E, 0x3100, kLetter},
    {KeyPos::kO, 0x186F, 0x184F, 0x180F, 0x1800, kLetter},
    {KeyPos::kP, 0x1970, 0x1950, 0x1910, 0x1900, kLetter},
    {KeyPos::kQ, 0x1071, 0x1051, 0x1011, 0x1000, kLetter},
    {KeyPos::kR, 0x1372, 0x1352, 0x1312, 0x1300, kLetter},
    {KeyPos::kS, 0x1F73, 0x1F53, 0x1F13, 0x1F00, kLetter},
    {KeyPos::kT, 0x1474, 0x1454, 0x1414, 0x1400, kLetter},
    {KeyPos::kU, 0x1675, 0x1655, 0x1615, 0x1600, kLetter},
    {KeyPos::kV, 0x2F76, 0x2F56, 0x2F16, 0x2F00, kLetter},
    {KeyPos::kW, 0x1177, 0x1157, 0x1117, 0x1100, kLetter},
    {KeyPos::kX, 0x2D78, 0x2D58, 0x2D18, 0x2D00, kLetter},
    {KeyPos::kY, 0x1579, 0x1559, 0x1519, 0x1500, kLetter},
    {KeyPos::kZ, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, kLetter},
    // Punctuation and the keys around the typing block.
    {KeyPos::kLeftBracket, 0x1A5B, 0x1A7B, 0x1A1B, 0x1AF0, kPlain},
    {KeyPos::kRightBracket, 0x1B5D, 0x1B7D, 0x1B1D, 0x1BF0, kPlain},
    {KeyPos::kSemicolon, 0x273B, 0x273A, 0x0000, 0x27F0, kPlain},
    {KeyPos::kApostrophe, 0x2827, 0x2822, 0x0000, 0x28F0, kPlain},
    {KeyPos::kGrave, 0x2960, 0x297E, 0x0000, 0x29F0, kPlain},
    {KeyPos::kBackslash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0, kPlain},
    {KeyPos::kComma, 0x332C, 0x333C, 0x0000, 0x33F0, kPlain},
    {KeyPos::kPeriod, 0x342E, 0x343E, 0x0000, 0x34F0, kPlain},
    {KeyPos::kSlash, 0x352F, 0x353F, 0x0000, 0x35F0, kPlain},
    {KeyPos::kSpace, 0x3920, 0x3920, 0x3920, 0x3920, kPlain},
    {KeyPos::kEscape, 0x011B, 0x011B, 0x011B, 0x01F0, kPlain},
    {KeyPos::kBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0EF0, kPlain},
    {KeyPos::kTab, 0x0F09, 0x0F00, 0x9400, 0xA500, kPlain},
    {KeyPos::kEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1CF0, kPlain},
    // The 102-key keyboard's extra keys: the one beside Enter has the backslash key's scan
    // code; the one beside the left Shift has its own (56h) and gives the same characters.
    {KeyPos::kNonUsHash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0, kPlain},
    {KeyPos::kNonUsBackslash, 0x565C, 0x567C, 0x561C, 0x56F0, kPlain},
    // Function keys.
    {KeyPos::kF1, 0x3B00, 0x5400, 0x5E00, 0x6800, kPlain},
    {KeyPos::kF2, 0x3C00, 0x5500, 0x5F00, 0x6900, kPlain},
    {KeyPos::kF3, 0x3D00, 0x5600, 0x6000, 0x6A00, kPlain},
    {KeyPos::kF4, 0x3E00, 0x5700, 0x6100, 0x6B00, kPlain},
    {KeyPos::kF5, 0x3F00, 0x5800, 0x6200, 0x6C00, kPlain},
    {KeyPos::kF6, 0x4000, 0x5900, 0x6300, 0x6D00, kPlain},
    {KeyPos::kF7, 0x4100, 0x5A00, 0x6400, 0x6E00, kPlain},
    {KeyPos::kF8, 0x4200, 0x5B00, 0x6500, 0x6F00, kPlain},
    {KeyPos::kF9, 0x4300, 0x5C00, 0x6600, 0x7000, kPlain},
    {KeyPos::kF10, 0x4400, 0x5D00, 0x6700, 0x7100, kPlain},
    {KeyPos::kF11, 0x8500, 0x8700, 0x8900, 0x8B00, kPlain},
    {KeyPos::kF12, 0x8600, 0x8800, 0x8A00, 0x8C00, kPlain},
    // Print Screen prints (a service, not a key) except with Ctrl; Alt with it is SysReq.
    {KeyPos::kPrintScreen, 0x0000, 0x0000, 0x7200, 0x0000, kPlain},
    {KeyPos::kScrollLock, 0x0000, 0x0000, 0x0000, 0x0000, kBreak},
    {KeyPos::kPause, 0x0000, 0x0000, 0x0000, 0x0000, kBreak},
    // The separate cursor block.
    {KeyPos::kInsert, 0x52E0, 0x52E0, 0x92E0, 0xA200, kPlain},
    {KeyPos::kHome, 0x47E0, 0x47E0, 0x77E0, 0x9700, kPlain},
    {KeyPos::kPageUp, 0x49E0, 0x49E0, 0x84E0, 0x9900, kPlain},
    {KeyPos::kDelete, 0x53E0, 0x53E0, 0x93E0, 0xA300, kPlain},
    {KeyPos::kEnd, 0x4FE0, 0x4FE0, 0x75E0, 0x9F00, kPlain},
    {KeyPos::kPageDown, 0x51E0, 0x51E0, 0x76E0, 0xA100, kPlain},
    {KeyPos::kUp, 0x48E0, 0x48E0, 0x8DE0, 0x9800, kPlain},
    {KeyPos::kLeft, 0x4BE0, 0x4BE0, 0x73E0, 0x9B00, kPlain},
    {KeyPos::kDown, 0x50E0, 0x50E0, 0x91E0, 0xA000, kPlain},
    {KeyPos::kRight, 0x4DE0, 0x4DE0, 0x74E0, 0x9D00, kPlain},
    // The keypad. Alt with a keypad digit starts a character typed by its code, which is
    // delivered when Alt is let go; the machine sees key-downs only, so those store nothing.
    {KeyPos::kKpDivide, 0xE02F, 0xE02F, 0x9500, 0xA400, kPlain},
    {KeyPos::kKpMultiply, 0x372A, 0x372A, 0x9600, 0x37F0, kPlain},
    {KeyPos::kKpMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4AF0, kPlain},
    {KeyPos::kKpPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4EF0, kPlain},
    {KeyPos::kKpEnter, 0xE00D, 0xE00D, 0xE00A, 0xA600, kPlain},
    {KeyPos::kKp7, 0x4700, 0x4737, 0x7700, 0x0000, kKeypad},
    {KeyPos::kKp8, 0x4800, 0x4838, 0x8D00, 0x0000, kKeypad},
    {KeyPos::kKp9, 0x4900, 0x4939, 0x8400, 0x0000, kKeypad},
    {KeyPos::kKp4, 0x4B00, 0x4B34, 0x7300, 0x0000, kKeypad},
    {KeyPos::kKp5, 0x4CF0, 0x4C35, 0x8F00, 0x0000, kKeypad},
    {KeyPos::kKp6, 0x4D00, 0x4D36, 0x7400, 0x0000, kKeypad},
    {KeyPos::kKp1, 0x4F00, 0x4F31, 0x7500, 0x0000, kKeypad},
    {KeyPos::kKp2, 0x5000, 0x5032, 0x9100, 0x0000, kKeypad},
    {KeyPos::kKp3, 0x5100, 0x5133, 0x7600, 0x0000, kKeypad},
    {KeyPos::kKp0, 0x5200, 0x5230, 0x9200, 0x0000, kKeypad},
    {KeyPos::kKpPeriod, 0x5300, 0x532E, 0x9300, 0x0000, kKeypad},
    // Shift keys and locks store nothing: kCapsLock, kNumLock, the Ctrl, Shift, Alt and GUI
    // keys have no row.
};

const KeyRow* FindRow(KeyPos pos) {
  const auto* const it = std::find_if(std::begin(kKeyTable), std::end(kKeyTable),
                                      [pos](const KeyRow& row) { return row.pos == pos; });
  return it == std::end(kKeyTable) ? nullptr : &*it;
}

pc::KeyStroke Word(uint16_t word) {
  if (word == 0) return {};
  return {pc::KeyStroke::Kind::kWord, word};
}

uint16_t WithChar(uint16_t word, uint8_t ch) {
  return static_cast<uint16_t>((word & 0xFF00) | ch);
}

// A letter of the host's layout on a typing-block key: the key types that letter, with the
// letter rules, and keeps its own scan code.
std::optional<uint8_t> LayoutLetter(const KeyRow& row, char32_t layoutChar) {
  if (row.kind != kPlain && row.kind != kLetter) return std::nullopt;
  if (row.normal == 0 || (row.normal & 0xFF) == 0 || (row.normal & 0xFF) == 0xE0)
    return std::nullopt;
  if (layoutChar >= U'a' && layoutChar <= U'z') return static_cast<uint8_t>(layoutChar);
  if (layoutChar >= U'A' && layoutChar <= U'Z')
    return static_cast<uint8_t>(layoutChar - U'A' + U'a');
  return std::nullopt;
}

}  // namespace

pc::KeyStroke TranslateKey(KeyPos pos, Modifiers mods, char32_t layoutChar) {
  const KeyRow* row = FindRow(pos);
  if (row == nullptr) return {};

  if (row->kind == kBreak) {
    if (mods.ctrl && !mods.alt) return {pc::KeyStroke::Kind::kCtrlBreak, 0};
    return {};
  }
  if (mods.alt) return Word(row->alt);

  if (const auto letter = LayoutLetter(*row, layoutChar)) {
    const uint8_t lower = *letter;
    if (mods.ctrl) return Word(WithChar(row->normal, static_cast<uint8_t>(lower & 0x1F)));
    const bool upper = mods.shift != mods.capsLock;
    return Word(WithChar(row->normal, upper ? static_cast<uint8_t>(lower - 0x20) : lower));
  }

  if (mods.ctrl) return Word(row->ctrl);
  bool shifted = mods.shift;
  if (row->kind == kLetter && mods.capsLock) shifted = !shifted;
  if (row->kind == kKeypad && mods.numLock) shifted = !shifted;
  return Word(shifted ? row->shift : row->normal);
}

std::optional<pc::KeyStroke> CharacterStroke(char ch) {
  const auto code = static_cast<uint8_t>(ch);
  if (code < 0x20 || code > 0x7E) return std::nullopt;
  for (const KeyRow& row : kKeyTable) {
    if (row.kind != kPlain && row.kind != kLetter) continue;
    if (row.normal != 0 && (row.normal & 0xFF) == code) return TranslateKey(row.pos, {});
    if (row.shift != 0 && (row.shift & 0xFF) == code) {
      Modifiers shift;
      shift.shift = true;
      return TranslateKey(row.pos, shift);
    }
  }
  return std::nullopt;
}

}  // namespace host
