// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The translation table through the buffer's two read forms, and the script's key names.
#include "host/key_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/key_names.h"
#include "pc/keyboard.h"

namespace host {
namespace {

// Turns key positions with modifiers into keyboard words and key names into strokes, and checks
// both against tables of expected words. TranslateKey makes a stroke from a position; ReadBack
// sends a stroke through keyboard buffers to show what the two read forms return. kUsKeyboard is
// shared: it holds the expected words for the modifier test, the known positions for the
// completeness test and the characters that TypistsWord searches, so the order of its rows counts
// as well as their values. Words are compared as hex text, so that a failure prints them in the
// notation of the tables.
Modifiers Mods(bool shift, bool ctrl, bool alt, bool caps = false, bool num = false) {
  Modifiers m;
  m.shift = shift;
  m.ctrl = ctrl;
  m.alt = alt;
  m.capsLock = caps;
  m.numLock = num;
  return m;
}

// The locks are off in these four by the defaults of Mods. A table row that uses them therefore
// sees the keypad as cursor keys and the letters in lower case unless Shift is on; a row that
// needs CapsLock or NumLock calls Mods itself.
const Modifiers kNoMods = Mods(false, false, false);
const Modifiers kShift = Mods(true, false, false);
const Modifiers kCtrl = Mods(false, true, false);
const Modifiers kAlt = Mods(false, false, true);

// A missing word becomes "dropped", which no four hex digits can equal, so "no word" and a word of
// 0000 stay different in a comparison. The zero padding keeps the scan code readable: 11Bh prints
// as "011B".
std::string Hex(std::optional<uint16_t> w) {
  if (!w) return "dropped";
  // A 16-bit value needs at most four hex digits and the terminator, so five of these eight bytes
  // are used.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", *w);
  return buf;
}

// What one key-down reads as, through a fresh buffer, in each form.
struct Reads {
  // An empty value means that Take handed back no word in that form.
  std::optional<uint16_t> enhanced, standard;
};

// Take removes what it returns, so one shared buffer would leave nothing for the second form to
// read. Two fresh buffers make both results depend on this stroke alone, with no earlier key in
// front of it.
Reads ReadBack(const pc::KeyStroke& stroke) {
  Reads r;
  pc::Keyboard enhanced, standard;
  enhanced.Deliver(stroke);
  standard.Deliver(stroke);
  // The argument picks the read form. Ctrl+Up comes back as 8DE0 with true, while false finds
  // nothing to return because the standard form drops that word.
  r.enhanced = enhanced.Take(true);
  r.standard = standard.Take(false);
  EXPECT_EQ(standard.Count(), 0);  // a dropped word is gone from the buffer
  return r;
}

// A layoutChar of 0 means that the host's layout offers no character, so the key's US character
// counts. The two expected words stand side by side because the forms can differ for one key:
// keypad Enter reads as E00D in the enhanced form and as 1C0D in the standard one.
struct KeyCase {
  const char* what;
  KeyPos pos;
  Modifiers mods;
  char32_t layoutChar;
  std::optional<uint16_t> enhanced;  // nothing: no word at all
  std::optional<uint16_t> standard;  // nothing: dropped by the standard form
};

// Holds no value, so Hex gives "dropped" for it. A row uses it where the standard form must return
// nothing, which is not the same as expecting 0000.
const std::optional<uint16_t> kDropped;

// Runs the translation and the buffer together, so a wrong word here can come from either.
// kUsKeyboard holds the words before a read form has changed them and helps to tell the two apart:
// Alt+Escape is stored as 01F0 there and reads as 0100 here.
TEST(KeyTable, WordsThroughBothReadForms) {
  // Three rules link the two columns. An E0h character under an ordinary scan code becomes 00h
  // (48E0 to 4800); an E0h scan code is replaced by that of the matching main key (E00D to 1C0D,
  // E02F to 352F); and words with a scan code above 84h are dropped, as are those stored with an
  // F0h character. The enhanced form shows that F0h as 00h, so keypad 5 reads as 4C00 there and as
  // nothing in the standard form.
  const KeyCase cases[] = {
      {"Ctrl+Up (cursor block)", KeyPos::kUp, kCtrl, 0, 0x8DE0, kDropped},
      {"Shift+H", KeyPos::kH, kShift, 0, 0x2348, 0x2348},
      {"h", KeyPos::kH, kNoMods, 0, 0x2368, 0x2368},
      {"Up", KeyPos::kUp, kNoMods, 0, 0x48E0, 0x4800},
      {"Down", KeyPos::kDown, kNoMods, 0, 0x50E0, 0x5000},
      {"Left", KeyPos::kLeft, kNoMods, 0, 0x4BE0, 0x4B00},
      {"Right", KeyPos::kRight, kNoMods, 0, 0x4DE0, 0x4D00},
      {"Shift+Up (cursor block)", KeyPos::kUp, kShift, 0, 0x48E0, 0x4800},
      {"Alt+Up (cursor block)", KeyPos::kUp, kAlt, 0, 0x9800, kDropped},
      {"Ctrl+Home", KeyPos::kHome, kCtrl, 0, 0x77E0, 0x7700},
      {"Ctrl+PgUp: 84h still standard", KeyPos::kPageUp, kCtrl, 0, 0x84E0, 0x8400},
      {"Del", KeyPos::kDelete, kNoMods, 0, 0x53E0, 0x5300},
      {"Alt+Del", KeyPos::kDelete, kAlt, 0, 0xA300, kDropped},
      {"keypad 8, NumLock off", KeyPos::kKp8, kNoMods, 0, 0x4800, 0x4800},
      {"keypad 8, NumLock on", KeyPos::kKp8, Mods(false, false, false, false, true), 0, 0x4838,
       0x4838},
      {"keypad 8, Shift", KeyPos::kKp8, kShift, 0, 0x4838, 0x4838},
      {"keypad 8, NumLock and Shift", KeyPos::kKp8, Mods(true, false, false, false, true), 0,
       0x4800, 0x4800},
      {"Ctrl+keypad 8", KeyPos::kKp8, kCtrl, 0, 0x8D00, kDropped},
      {"keypad 5, NumLock off", KeyPos::kKp5, kNoMods, 0, 0x4C00, kDropped},
      {"keypad Enter", KeyPos::kKpEnter, kNoMods, 0, 0xE00D, 0x1C0D},
      {"Ctrl+keypad Enter", KeyPos::kKpEnter, kCtrl, 0, 0xE00A, 0x1C0A},
      {"keypad slash", KeyPos::kKpDivide, kNoMods, 0, 0xE02F, 0x352F},
      {"keypad star", KeyPos::kKpMultiply, kNoMods, 0, 0x372A, 0x372A},
      {"Escape", KeyPos::kEscape, kNoMods, 0, 0x011B, 0x011B},
      {"Alt+Escape", KeyPos::kEscape, kAlt, 0, 0x0100, kDropped},
      {"Backspace", KeyPos::kBackspace, kNoMods, 0, 0x0E08, 0x0E08},
      {"Ctrl+Backspace", KeyPos::kBackspace, kCtrl, 0, 0x0E7F, 0x0E7F},
      {"Alt+Backspace", KeyPos::kBackspace, kAlt, 0, 0x0E00, kDropped},
      {"Tab", KeyPos::kTab, kNoMods, 0, 0x0F09, 0x0F09},
      {"Shift+Tab", KeyPos::kTab, kShift, 0, 0x0F00, 0x0F00},
      {"Ctrl+Tab", KeyPos::kTab, kCtrl, 0, 0x9400, kDropped},
      {"Enter", KeyPos::kEnter, kNoMods, 0, 0x1C0D, 0x1C0D},
      {"Ctrl+Enter", KeyPos::kEnter, kCtrl, 0, 0x1C0A, 0x1C0A},
      {"Space with Alt", KeyPos::kSpace, kAlt, 0, 0x3920, 0x3920},
      {"F1", KeyPos::kF1, kNoMods, 0, 0x3B00, 0x3B00},
      {"Shift+F1", KeyPos::kF1, kShift, 0, 0x5400, 0x5400},
      {"Ctrl+F1", KeyPos::kF1, kCtrl, 0, 0x5E00, 0x5E00},
      {"Alt+F10", KeyPos::kF10, kAlt, 0, 0x7100, 0x7100},
      {"F11", KeyPos::kF11, kNoMods, 0, 0x8500, kDropped},
      {"Alt+F12", KeyPos::kF12, kAlt, 0, 0x8C00, kDropped},
      {"Ctrl+A", KeyPos::kA, kCtrl, 0, 0x1E01, 0x1E01},
      {"Alt+A", KeyPos::kA, kAlt, 0, 0x1E00, 0x1E00},
      {"Ctrl+Alt+A: Alt first", KeyPos::kA, Mods(false, true, true), 0, 0x1E00, 0x1E00},
      {"Ctrl+Shift+A: Ctrl before Shift", KeyPos::kA, Mods(true, true, false), 0, 0x1E01, 0x1E01},
      {"CapsLock a", KeyPos::kA, Mods(false, false, false, true), 0, 0x1E41, 0x1E41},
      {"CapsLock Shift+a", KeyPos::kA, Mods(true, false, false, true), 0, 0x1E61, 0x1E61},
      {"CapsLock leaves digits", KeyPos::k1, Mods(false, false, false, true), 0, 0x0231, 0x0231},
      {"Shift+1", KeyPos::k1, kShift, 0, 0x0221, 0x0221},
      {"Ctrl+2 is NUL", KeyPos::k2, kCtrl, 0, 0x0300, 0x0300},
      {"Ctrl+6", KeyPos::k6, kCtrl, 0, 0x071E, 0x071E},
      {"Alt+0", KeyPos::k0, kAlt, 0, 0x8100, 0x8100},
      {"Shift+comma", KeyPos::kComma, kShift, 0, 0x333C, 0x333C},
      {"Alt+comma", KeyPos::kComma, kAlt, 0, 0x3300, kDropped},
      {"Ctrl+left bracket", KeyPos::kLeftBracket, kCtrl, 0, 0x1A1B, 0x1A1B},
      {"Ctrl+PrintScreen", KeyPos::kPrintScreen, kCtrl, 0, 0x7200, 0x7200},
      {"layout z on the Y key", KeyPos::kY, kNoMods, U'z', 0x157A, 0x157A},
      {"layout Z with Shift", KeyPos::kY, kShift, U'z', 0x155A, 0x155A},
      {"layout z with Ctrl", KeyPos::kY, kCtrl, U'z', 0x151A, 0x151A},
      {"layout z with Alt keeps the key's word", KeyPos::kY, kAlt, U'z', 0x1500, 0x1500},
      {"layout z with CapsLock", KeyPos::kY, Mods(false, false, false, true), U'z', 0x155A, 0x155A},
      {"layout letter on a punctuation key", KeyPos::kSemicolon, kNoMods, U'm', 0x276D, 0x276D},
      {"layout non-letter ignored", KeyPos::kM, kNoMods, U',', 0x326D, 0x326D},
      {"layout letter ignored on F1", KeyPos::kF1, kNoMods, U'a', 0x3B00, 0x3B00},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows pin down which modifier wins: for A, Ctrl with Alt gives Alt's 1E00 and Ctrl with
    // Shift gives Ctrl's 1E01. On the keypad NumLock and Shift cancel out, so 8 is 4838 with one
    // of them and 4800 with both or neither. A layout letter replaces the character but not the
    // scan code: z on the Y key gives 157A, and with Ctrl 151A, since 7Ah becomes 1Ah. With Alt
    // the letter has no effect and the word is 1500.
    const pc::KeyStroke stroke = TranslateKey(c.pos, c.mods, c.layoutChar);
    // A failed ASSERT leaves the whole test, so the rows after it are not run. The two comparisons
    // below use EXPECT and let the loop go on to the next row.
    ASSERT_EQ(stroke.kind, pc::KeyStroke::Kind::kWord);
    const Reads r = ReadBack(stroke);
    EXPECT_EQ(Hex(r.enhanced), Hex(c.enhanced));
    EXPECT_EQ(Hex(r.standard), Hex(c.standard));
  }
}

// Every key of the US 101/102-key keyboard with the four words the enhanced BIOS stores for it
// alone and with Shift, Ctrl and Alt, written out from the BIOS's scan codes (the key's number in
// the make codes of scan code set 1) and the ASCII table: the scan code in the high byte, the
// character in the low byte; 00h for a function key's character; E0h for the separate cursor
// block's; F0h for a combination that only the enhanced read functions report. 0000h: nothing is
// stored. kBreak: Ctrl-Break.
constexpr uint32_t kBreak = 0x10000;

// The columns are 32 bits wide because kBreak, 10000h, has to lie outside the range of real words.
// In a 16-bit column it would not fit.
struct TableRow {
  const char* key;
  KeyPos pos;
  uint32_t normal, shift, ctrl, alt;
};

// The typing block has to stay ahead of the keypad and the 102-key rows, because TypistsWord
// returns the first match. With the keypad first, "*" would give 372A in place of Shift+8's 092A,
// and "/" would give E02F in place of 352F. A position that stores a word alone must have a row
// here, or TheTableAboveHoldsEveryKeyPosition fails; keys that store nothing may be listed with
// zeros.
const TableRow kUsKeyboard[] = {
    {"Esc", KeyPos::kEscape, 0x011B, 0x011B, 0x011B, 0x01F0},
    {"1", KeyPos::k1, 0x0231, 0x0221, 0x0000, 0x7800},
    {"2", KeyPos::k2, 0x0332, 0x0340, 0x0300, 0x7900},
    {"3", KeyPos::k3, 0x0433, 0x0423, 0x0000, 0x7A00},
    {"4", KeyPos::k4, 0x0534, 0x0524, 0x0000, 0x7B00},
    {"5", KeyPos::k5, 0x0635, 0x0625, 0x0000, 0x7C00},
    {"6", KeyPos::k6, 0x0736, 0x075E, 0x071E, 0x7D00},
    {"7", KeyPos::k7, 0x0837, 0x0826, 0x0000, 0x7E00},
    {"8", KeyPos::k8, 0x0938, 0x092A, 0x0000, 0x7F00},
    {"9", KeyPos::k9, 0x0A39, 0x0A28, 0x0000, 0x8000},
    {"0", KeyPos::k0, 0x0B30, 0x0B29, 0x0000, 0x8100},
    {"-", KeyPos::kMinus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {"=", KeyPos::kEquals, 0x0D3D, 0x0D2B, 0x0000, 0x8300},
    {"Backspace", KeyPos::kBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0EF0},
    {"Tab", KeyPos::kTab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"Q", KeyPos::kQ, 0x1071, 0x1051, 0x1011, 0x1000},
    {"W", KeyPos::kW, 0x1177, 0x1157, 0x1117, 0x1100},
    {"E", KeyPos::kE, 0x1265, 0x1245, 0x1205, 0x1200},
    {"R", KeyPos::kR, 0x1372, 0x1352, 0x1312, 0x1300},
    {"T", KeyPos::kT, 0x1474, 0x1454, 0x1414, 0x1400},
    {"Y", KeyPos::kY, 0x1579, 0x1559, 0x1519, 0x1500},
    {"U", KeyPos::kU, 0x1675, 0x1655, 0x1615, 0x1600},
    {"I", KeyPos::kI, 0x1769, 0x1749, 0x1709, 0x1700},
    {"O", KeyPos::kO, 0x186F, 0x184F, 0x180F, 0x1800},
    {"P", KeyPos::kP, 0x1970, 0x1950, 0x1910, 0x1900},
    {"[", KeyPos::kLeftBracket, 0x1A5B, 0x1A7B, 0x1A1B, 0x1AF0},
    {"]", KeyPos::kRightBracket, 0x1B5D, 0x1B7D, 0x1B1D, 0x1BF0},
    {"Enter", KeyPos::kEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1CF0},
    {"A", KeyPos::kA, 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    {"S", KeyPos::kS, 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    {"D", KeyPos::kD, 0x2064, 0x2044, 0x2004, 0x2000},
    {"F", KeyPos::kF, 0x2166, 0x2146, 0x2106, 0x2100},
    {"G", KeyPos::kG, 0x2267, 0x2247, 0x2207, 0x2200},
    {"H", KeyPos::kH, 0x2368, 0x2348, 0x2308, 0x2300},
    {"J", KeyPos::kJ, 0x246A, 0x244A, 0x240A, 0x2400},
    {"K", KeyPos::kK, 0x256B, 0x254B, 0x250B, 0x2500},
    {"L", KeyPos::kL, 0x266C, 0x264C, 0x260C, 0x2600},
    {";", KeyPos::kSemicolon, 0x273B, 0x273A, 0x0000, 0x27F0},
    {"'", KeyPos::kApostrophe, 0x2827, 0x2822, 0x0000, 0x28F0},
    {"`", KeyPos::kGrave, 0x2960, 0x297E, 0x0000, 0x29F0},
    {"\\", KeyPos::kBackslash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0},
    {"Z", KeyPos::kZ, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    {"X", KeyPos::kX, 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    {"C", KeyPos::kC, 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    {"V", KeyPos::kV, 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    {"B", KeyPos::kB, 0x3062, 0x3042, 0x3002, 0x3000},
    {"N", KeyPos::kN, 0x316E, 0x314E, 0x310E, 0x3100},
    {"M", KeyPos::kM, 0x326D, 0x324D, 0x320D, 0x3200},
    {",", KeyPos::kComma, 0x332C, 0x333C, 0x0000, 0x33F0},
    {".", KeyPos::kPeriod, 0x342E, 0x343E, 0x0000, 0x34F0},
    {"/", KeyPos::kSlash, 0x352F, 0x353F, 0x0000, 0x35F0},
    {"Space", KeyPos::kSpace, 0x3920, 0x3920, 0x3920, 0x3920},
    {"F1", KeyPos::kF1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", KeyPos::kF2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", KeyPos::kF3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", KeyPos::kF4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", KeyPos::kF5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", KeyPos::kF6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", KeyPos::kF7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", KeyPos::kF8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", KeyPos::kF9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", KeyPos::kF10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", KeyPos::kF11, 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", KeyPos::kF12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    // Print Screen prints and Alt with it is SysReq, both services; Ctrl with it is a key.
    {"PrintScreen", KeyPos::kPrintScreen, 0x0000, 0x0000, 0x7200, 0x0000},
    {"ScrollLock", KeyPos::kScrollLock, 0x0000, 0x0000, kBreak, 0x0000},
    {"Pause", KeyPos::kPause, 0x0000, 0x0000, kBreak, 0x0000},
    {"Insert", KeyPos::kInsert, 0x52E0, 0x52E0, 0x92E0, 0xA200},
    {"Home", KeyPos::kHome, 0x47E0, 0x47E0, 0x77E0, 0x9700},
    {"PageUp", KeyPos::kPageUp, 0x49E0, 0x49E0, 0x84E0, 0x9900},
    {"Delete", KeyPos::kDelete, 0x53E0, 0x53E0, 0x93E0, 0xA300},
    {"End", KeyPos::kEnd, 0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    {"PageDown", KeyPos::kPageDown, 0x51E0, 0x51E0, 0x76E0, 0xA100},
    {"Up", KeyPos::kUp, 0x48E0, 0x48E0, 0x8DE0, 0x9800},
    {"Left", KeyPos::kLeft, 0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    {"Down", KeyPos::kDown, 0x50E0, 0x50E0, 0x91E0, 0xA000},
    {"Right", KeyPos::kRight, 0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    // The keypad with NumLock off; Shift gives the digits. Alt with a digit types a character
    // by its code when Alt is let go, so the key-down stores nothing.
    {"keypad /", KeyPos::kKpDivide, 0xE02F, 0xE02F, 0x9500, 0xA400},
    {"keypad *", KeyPos::kKpMultiply, 0x372A, 0x372A, 0x9600, 0x37F0},
    {"keypad -", KeyPos::kKpMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4AF0},
    {"keypad +", KeyPos::kKpPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4EF0},
    {"keypad Enter", KeyPos::kKpEnter, 0xE00D, 0xE00D, 0xE00A, 0xA600},
    {"keypad 7", KeyPos::kKp7, 0x4700, 0x4737, 0x7700, 0x0000},
    {"keypad 8", KeyPos::kKp8, 0x4800, 0x4838, 0x8D00, 0x0000},
    {"keypad 9", KeyPos::kKp9, 0x4900, 0x4939, 0x8400, 0x0000},
    {"keypad 4", KeyPos::kKp4, 0x4B00, 0x4B34, 0x7300, 0x0000},
    {"keypad 5", KeyPos::kKp5, 0x4CF0, 0x4C35, 0x8F00, 0x0000},
    {"keypad 6", KeyPos::kKp6, 0x4D00, 0x4D36, 0x7400, 0x0000},
    {"keypad 1", KeyPos::kKp1, 0x4F00, 0x4F31, 0x7500, 0x0000},
    {"keypad 2", KeyPos::kKp2, 0x5000, 0x5032, 0x9100, 0x0000},
    {"keypad 3", KeyPos::kKp3, 0x5100, 0x5133, 0x7600, 0x0000},
    {"keypad 0", KeyPos::kKp0, 0x5200, 0x5230, 0x9200, 0x0000},
    {"keypad .", KeyPos::kKpPeriod, 0x5300, 0x532E, 0x9300, 0x0000},
    // The 102-key keyboard's two extra keys: the one beside Enter sends the backslash key's
    // scan code, the one beside the left Shift its own (56h); both type the backslash and bar.
    {"102-key #", KeyPos::kNonUsHash, 0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0},
    {"102-key \\", KeyPos::kNonUsBackslash, 0x565C, 0x567C, 0x561C, 0x56F0},
    // Shift keys and locks store nothing.
    {"CapsLock", KeyPos::kCapsLock, 0, 0, 0, 0},
    {"NumLock", KeyPos::kNumLock, 0, 0, 0, 0},
    {"left Shift", KeyPos::kLeftShift, 0, 0, 0, 0},
    {"right Shift", KeyPos::kRightShift, 0, 0, 0, 0},
    {"left Ctrl", KeyPos::kLeftCtrl, 0, 0, 0, 0},
    {"right Ctrl", KeyPos::kRightCtrl, 0, 0, 0, 0},
    {"left Alt", KeyPos::kLeftAlt, 0, 0, 0, 0},
    {"right Alt", KeyPos::kRightAlt, 0, 0, 0, 0},
    {"left GUI", KeyPos::kLeftGui, 0, 0, 0, 0},
    {"right GUI", KeyPos::kRightGui, 0, 0, 0, 0},
};

// Gives a stroke the text that Expected gives a table entry. The odd combinations get texts of
// their own, which Expected cannot produce: a kWord stroke whose word is 0 must not pass for
// "nothing stored", and a Ctrl-Break that carries a word must not pass for a plain one.
std::string Stored(const pc::KeyStroke& stroke) {
  switch (stroke.kind) {
    case pc::KeyStroke::Kind::kNone:
      return "0000";
    case pc::KeyStroke::Kind::kCtrlBreak:
      return stroke.word == 0 ? "Break" : "Break with a word";
    case pc::KeyStroke::Kind::kWord:
      return stroke.word == 0 ? "a word of 0000" : Hex(stroke.word);
  }
  // Reached if kind holds none of the values above. The text matches no table entry, so the
  // comparison fails.
  return "?";
}

// The test for kBreak has to come before the cast: cut to 16 bits, 10000h is 0 and would read as
// "0000", the entry for a key that stores nothing.
std::string Expected(uint32_t word) {
  return word == kBreak ? "Break" : Hex(static_cast<uint16_t>(word));
}

// Compares strokes straight from TranslateKey, with no buffer between, so the E0h and F0h
// characters are still in the words. The locks are off throughout, which is why keypad 7 is
// expected as 4700 alone and as 4737 with Shift. EXPECT lets one run report all the wrong columns
// of a row.
TEST(KeyTable, EveryKeyAloneAndWithShiftCtrlAndAlt) {
  for (const TableRow& row : kUsKeyboard) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(Stored(TranslateKey(row.pos, kNoMods)), Expected(row.normal)) << "alone";
    EXPECT_EQ(Stored(TranslateKey(row.pos, kShift)), Expected(row.shift)) << "with Shift";
    EXPECT_EQ(Stored(TranslateKey(row.pos, kCtrl)), Expected(row.ctrl)) << "with Ctrl";
    EXPECT_EQ(Stored(TranslateKey(row.pos, kAlt)), Expected(row.alt)) << "with Alt";
  }
}

// Every other position stores nothing, so no key that stores a word is missing from the table.
TEST(KeyTable, TheTableAboveHoldsEveryKeyPosition) {
  // Kept as integers, so that the loop can look up numbers for which KeyPos has no name.
  std::vector<int> positions;
  for (const TableRow& row : kUsKeyboard) positions.push_back(static_cast<int>(row.pos));
  // Position 0 lies outside this loop; EveryStrokeOfTheTableComesBackFromItsName starts its own
  // walk at 0.
  for (int p = 1; p <= 255; ++p) {
    const bool listed = std::find(positions.begin(), positions.end(), p) != positions.end();
    // A failure below means that a position stores a word without having a row. Adding the row to
    // kUsKeyboard cures it and brings the position into the modifier test as well.
    if (!listed) {
      EXPECT_EQ(TranslateKey(static_cast<KeyPos>(p), kNoMods).kind, pc::KeyStroke::Kind::kNone)
          << p;
    }
  }
}

// Compares the kind alone; that a Ctrl-Break carries no word is checked through Stored in the
// modifier test. Shift, Ctrl and Alt keys are tried with their own modifier on, and must still
// store nothing in that state.
TEST(KeyTable, KeysThatStoreNothingAndBreak) {
  const struct {
    const char* what;
    KeyPos pos;
    Modifiers mods;
    pc::KeyStroke::Kind kind;
  } cases[] = {
      {"Ctrl+Pause", KeyPos::kPause, kCtrl, pc::KeyStroke::Kind::kCtrlBreak},
      {"Ctrl+ScrollLock", KeyPos::kScrollLock, kCtrl, pc::KeyStroke::Kind::kCtrlBreak},
      {"Pause", KeyPos::kPause, kNoMods, pc::KeyStroke::Kind::kNone},
      {"ScrollLock", KeyPos::kScrollLock, kNoMods, pc::KeyStroke::Kind::kNone},
      {"CapsLock", KeyPos::kCapsLock, kNoMods, pc::KeyStroke::Kind::kNone},
      {"NumLock", KeyPos::kNumLock, kNoMods, pc::KeyStroke::Kind::kNone},
      {"left Shift", KeyPos::kLeftShift, kShift, pc::KeyStroke::Kind::kNone},
      {"right Ctrl", KeyPos::kRightCtrl, kCtrl, pc::KeyStroke::Kind::kNone},
      {"left Alt", KeyPos::kLeftAlt, kAlt, pc::KeyStroke::Kind::kNone},
      {"Ctrl+1", KeyPos::k1, kCtrl, pc::KeyStroke::Kind::kNone},
      {"Alt+keypad 1 (typed by code)", KeyPos::kKp1, kAlt, pc::KeyStroke::Kind::kNone},
      {"PrintScreen", KeyPos::kPrintScreen, kNoMods, pc::KeyStroke::Kind::kNone},
      {"no key", KeyPos::kNone, kNoMods, pc::KeyStroke::Kind::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TranslateKey(c.pos, c.mods).kind, c.kind);
  }
}

// Walks the numbers from kA to kNonUsBackslash, so it depends on the order of the values in
// KeyPos. A value added inside that range is tested here without being named, and must either
// store a word alone or join the exceptions below.
TEST(KeyTable, EveryKeyPositionOfTheTypingBlockTypesSomething) {
  // Every position between A and the keypad's period stores a word alone, except the
  // locks and the keys that are services (Print Screen, Pause).
  for (int p = static_cast<int>(KeyPos::kA); p <= static_cast<int>(KeyPos::kNonUsBackslash); ++p) {
    const auto pos = static_cast<KeyPos>(p);
    // These five have 0000 in the first column of kUsKeyboard, so the check for a word would fail
    // for them.
    if (pos == KeyPos::kCapsLock || pos == KeyPos::kNumLock || pos == KeyPos::kPrintScreen ||
        pos == KeyPos::kScrollLock || pos == KeyPos::kPause) {
      continue;
    }
    SCOPED_TRACE(p);
    const pc::KeyStroke stroke = TranslateKey(pos, kNoMods);
    EXPECT_EQ(stroke.kind, pc::KeyStroke::Kind::kWord);
    // Shifting out the character leaves the scan code. Keypad Enter and keypad slash pass too, as
    // their high byte is E0h.
    EXPECT_NE(stroke.word >> 8, 0) << "every key has a scan code";
  }
}

// Serves both directions: from name to word in ScriptNamesTypeTheUsKeyboardsWords and from word to
// name in StepNamesOfStrokes. Several names may give one word, but a word has one step name, so a
// pair that is right in the first table need not be right in the second.
struct NameCase {
  const char* name;
  uint16_t word;
};

// Prefixes are accepted in either order, so ctrl-shift-tab and shift-ctrl-tab both give 9400, and
// the strongest modifier wins as it does for a real key: alt-ctrl-del gives Alt's A300. A char:
// name brings its own Shift: char:< gives 333C, the word of Shift+comma.
TEST(KeyNames, ScriptNamesTypeTheUsKeyboardsWords) {
  const NameCase cases[] = {
      {"up", 0x48E0},
      {"down", 0x50E0},
      {"left", 0x4BE0},
      {"right", 0x4DE0},
      {"esc", 0x011B},
      {"enter", 0x1C0D},
      {"space", 0x3920},
      {"tab", 0x0F09},
      {"backspace", 0x0E08},
      {"home", 0x47E0},
      {"end", 0x4FE0},
      {"pgup", 0x49E0},
      {"pgdn", 0x51E0},
      {"ins", 0x52E0},
      {"del", 0x53E0},
      {"f1", 0x3B00},
      {"f10", 0x4400},
      {"f11", 0x8500},
      {"f12", 0x8600},
      {"shift-tab", 0x0F00},
      {"ctrl-up", 0x8DE0},
      {"alt-f4", 0x6B00},
      {"shift-f12", 0x8800},
      {"ctrl-shift-tab", 0x9400},
      {"shift-ctrl-tab", 0x9400},
      {"alt-ctrl-del", 0xA300},
      {"ctrl-enter", 0x1C0A},
      {"char:H", 0x2348},
      {"char:h", 0x2368},
      {"char:,", 0x332C},
      {"char:<", 0x333C},
      {"char:!", 0x0221},
      {"char: ", 0x3920},
      {"char:~", 0x297E},
      {"char:*", 0x092A},
      {"char:+", 0x0D2B},
      {"char:/", 0x352F},
      {"char:0", 0x0B30},
      {"char:\"", 0x2822},
      {"char:-", 0x0C2D},
      {"char:.", 0x342E},
      {"char:|", 0x2B7C},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto stroke = KeyStrokeForName(c.name);
    // Has to be an ASSERT: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->kind, pc::KeyStroke::Kind::kWord);
    EXPECT_EQ(Hex(stroke->word), Hex(c.word));
  }
  // Stands apart from the table because a break has no word to list in a NameCase. The bare
  // "break" and "shift-break" are refused in UnknownNamesGiveNothing.
  const auto brk = KeyStrokeForName("ctrl-break");
  ASSERT_TRUE(brk.has_value());
  EXPECT_EQ(brk->kind, pc::KeyStroke::Kind::kCtrlBreak);
}

// The word with which a typist types c on the US keyboard: the first key of the table above (the
// typing block before the keypad) that types it alone, or else with Shift.
uint16_t TypistsWord(int c) {
  // Both columns of a row are tried before the next row, and the first hit wins. For "+" the
  // search stops at the "=" key with 0D2B and does not get as far as the keypad's 4E2B.
  for (const TableRow& row : kUsKeyboard) {
    // The low byte of a word is its character. For "a", 1E61 & FFh is 61h and the first column
    // matches; for "A", 41h, it does not, and the Shift column gives 1E41. The argument has to be
    // a printable character: 0 would match Shift+Tab's 0F00.
    if ((row.normal & 0xFF) == static_cast<uint32_t>(c)) return static_cast<uint16_t>(row.normal);
    if ((row.shift & 0xFF) == static_cast<uint32_t>(c)) return static_cast<uint16_t>(row.shift);
  }
  // Means that no row types the character. For 20h to 7Eh, the range that the test below walks, a
  // row is found before this line is reached.
  return 0;
}

TEST(KeyNames, EveryPrintableCharacterTypesItsKey) {
  // Runs from the space to the tilde. The next code, 7Fh, is refused as a char: name in
  // UnknownNamesGiveNothing.
  for (int c = 0x20; c <= 0x7E; ++c) {
    const std::string name = std::string("char:") + static_cast<char>(c);
    SCOPED_TRACE(name);
    const auto stroke = KeyStrokeForName(name);
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->kind, pc::KeyStroke::Kind::kWord);
    EXPECT_EQ(Hex(stroke->word), Hex(TypistsWord(c)));
    // The main keys' words pass the standard read form unchanged. A name that chose the keypad's
    // slash would show up here as well, since E02F reads back as 352F.
    EXPECT_EQ(Hex(ReadBack(*stroke).standard), Hex(stroke->word));
  }
}

// The names mark the limits of the grammar. Case counts, spaces are not trimmed, a modifier needs
// a key after it and may not be repeated, function keys run from f1 to f12, and char: takes
// exactly one printable character and no modifier in front. Keypad keys such as kp8 have no name
// of their own.
TEST(KeyNames, UnknownNamesGiveNothing) {
  for (const char* name :
       {"", "UP", "Up", "upp", "shift-", "shift-shift-up", "ctrl-", "char:", "char:ab", "char:\x7f",
        "char:\t", "ctrl-char:a", "f0", "f13", "break", "kp8", "shift-break", "esc,", " up"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyStrokeForName(name).has_value());
  }
}

// A raw word is exactly four hex digits in upper or lower case, and 0000 is refused. The last two
// bad names have four characters after the colon, so it is their digits and not their length that
// must be rejected.
TEST(KeyNames, RawWordsByKey) {
  EXPECT_EQ(Hex(KeyStrokeForName("key:1E01")->word), "1E01");
  EXPECT_EQ(Hex(KeyStrokeForName("key:e00d")->word), "E00D");
  for (const char* name : {"key:", "key:0000", "key:123", "key:12345", "key:x123", "key:-123"}) {
    EXPECT_FALSE(KeyStrokeForName(name).has_value()) << name;
  }
}

// A recording names each key by the simplest name that types it.
TEST(KeyNames, StepNamesOfStrokes) {
  // The key: form is the fallback where no simpler name gives the same word. Ctrl+A and Alt+A need
  // it because ctrl-char:a is refused; 4838 needs it because char:8 types the main key's 0938; and
  // 1E71, a layout's q on the A key, because char:q types 1071. 565C differs in the same way from
  // the 2B5C that the backslash key gives.
  const NameCase cases[] = {
      {"up", 0x48E0},
      {"esc", 0x011B},
      {"space", 0x3920},
      {"enter", 0x1C0D},
      {"tab", 0x0F09},
      {"char:H", 0x2348},
      {"char:,", 0x332C},
      {"char:1", 0x0231},
      {"shift-tab", 0x0F00},
      {"shift-f12", 0x8800},
      {"ctrl-up", 0x8DE0},
      {"ctrl-enter", 0x1C0A},
      {"ctrl-backspace", 0x0E7F},
      {"alt-f4", 0x6B00},
      {"alt-esc", 0x01F0},
      {"key:1E01", 0x1E01},
      {"key:1E00", 0x1E00},
      {"key:4838", 0x4838},
      {"key:E00D", 0xE00D},
      {"key:1E71", 0x1E71},
      {"key:565C", 0x565C},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(KeyStepName({pc::KeyStroke::Kind::kWord, c.word}), c.name) << Hex(c.word);
  }
  EXPECT_EQ(KeyStepName({pc::KeyStroke::Kind::kCtrlBreak, 0}), "ctrl-break");
  // A default stroke has the empty name, which KeyStrokeForName refuses, so a stroke that stores
  // nothing cannot make the round trip.
  EXPECT_EQ(KeyStepName({}), "");
}

// Whatever a key position types, with any Shift, Ctrl, Alt, CapsLock and NumLock and any letter
// of the host's layout, its step name types it again.
TEST(KeyNames, EveryStrokeOfTheTableComesBackFromItsName) {
  // Counts the strokes that were really compared, for the check at the end.
  int strokes = 0;
  for (int pos = 0; pos < 256; ++pos) {
    // Five bits stand for the five modifiers, Shift lowest and NumLock highest. For example, bits
    // 10 is 2 + 8, Ctrl with CapsLock.
    for (int bits = 0; bits < 32; ++bits) {
      const Modifiers mods = Mods((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                                  (bits & 8) != 0, (bits & 16) != 0);
      // The value just below "a" stands for "no layout letter" and is handed on as 0, which gives
      // 27 rounds: one without a letter and 26 with one.
      for (char32_t layout = U'a' - 1; layout <= U'z'; ++layout) {
        const pc::KeyStroke stroke =
            TranslateKey(static_cast<KeyPos>(pos), mods, layout < U'a' ? 0 : layout);
        // A stroke that stores nothing has no name, so it is passed over and not counted.
        if (stroke.kind == pc::KeyStroke::Kind::kNone) continue;
        ++strokes;
        const std::string name = KeyStepName(stroke);
        const std::optional<pc::KeyStroke> back = KeyStrokeForName(name);
        // A failed ASSERT ends the test at once, so one wrong rule does not print thousands of
        // failures. The stream names the position, the modifier bits and the step name needed to
        // repeat the case.
        ASSERT_TRUE(back.has_value()) << pos << " " << bits << " " << name;
        ASSERT_EQ(back->kind, stroke.kind) << name;
        ASSERT_EQ(Hex(back->word), Hex(stroke.word)) << name;
      }
    }
  }
  // The loops make 256 x 32 x 27 = 221184 combinations, and those that store nothing are skipped.
  // Without this floor the test would also pass if TranslateKey stored nothing at all.
  EXPECT_GT(strokes, 50000);
}

}  // namespace
}  // namespace host
