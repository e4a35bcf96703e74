// The translation table through the buffer's two read forms, and the script's key names.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace pc {
namespace {

// Checks how key positions, modifiers and layout characters become the 16-bit words that a program
// reads from the keyboard buffer. TranslateKey, or KeyStrokeForName for a script's names, makes a
// KeyStroke; ReadBack delivers it to fresh Keyboard objects and takes it out in the enhanced and
// the standard form. The tables hold the expected words, with the scan code in the high byte and
// the character in the low one. Further tests cover keys that store no word, and names that must
// be refused.
Modifiers Mods(bool shift, bool ctrl, bool alt, bool caps = false, bool num = false) {
  Modifiers m;
  m.shift = shift;
  m.ctrl = ctrl;
  m.alt = alt;
  m.capsLock = caps;
  m.numLock = num;
  return m;
}

// CapsLock and NumLock are off in these four; cases that need a lock call Mods with all its
// arguments.
const Modifiers kNoMods = Mods(false, false, false);
const Modifiers kShift = Mods(true, false, false);
const Modifiers kCtrl = Mods(false, true, false);
const Modifiers kAlt = Mods(false, false, true);

// Comparing text makes a failure print the word in hex, and "dropped" can never equal four hex
// digits. Those digits and the terminator take five of the eight bytes.
std::string Hex(std::optional<uint16_t> w) {
  if (!w) return "dropped";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", *w);
  return buf;
}

// What one key-down reads as, through a fresh buffer, in each form.
struct Reads {
  std::optional<uint16_t> enhanced, standard;
};

// Take removes the word it returns, so each form gets a buffer of its own and neither read can
// affect the other.
Reads ReadBack(const KeyStroke& stroke) {
  Reads r;
  Keyboard enhanced, standard;
  enhanced.Deliver(stroke);
  standard.Deliver(stroke);
  r.enhanced = enhanced.Take(true);
  r.standard = standard.Take(false);
  EXPECT_EQ(standard.Count(), 0);  // a dropped word is gone from the buffer
  return r;
}

struct KeyCase {
  const char* what;
  KeyPos pos;
  Modifiers mods;
  // 0 means that the layout gives no character, and the key's own US meaning counts.
  char32_t layoutChar;
  std::optional<uint16_t> enhanced;  // nothing: no word at all
  std::optional<uint16_t> standard;  // nothing: dropped by the standard form
};

// Default-constructed, so it holds no value; as an expected result it matches a read that returned
// nothing.
const std::optional<uint16_t> kDropped;

TEST(KeyTable, WordsThroughBothReadForms) {
  // The two columns differ where the key has an enhanced word. Up is 48E0h, and the standard form
  // turns the E0h into 00h; keypad Enter is E00Dh, and the standard form puts back the main key's
  // scan code, 1C0Dh. Ctrl+Up, 8DE0h, has no standard form and is dropped. A zero low byte alone
  // does not decide: Shift+Tab, 0F00h, is kept while Alt+Backspace, read as 0E00h, is dropped.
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
    const KeyStroke stroke = TranslateKey(c.pos, c.mods, c.layoutChar);
    // A stroke of another kind carries no word to compare. The assertion ends the whole test, so
    // the cases after a failing one are not run.
    ASSERT_EQ(stroke.kind, KeyStroke::Kind::kWord);
    const Reads r = ReadBack(stroke);
    EXPECT_EQ(Hex(r.enhanced), Hex(c.enhanced));
    EXPECT_EQ(Hex(r.standard), Hex(c.standard));
  }
}

TEST(KeyTable, KeysThatStoreNothingAndBreak) {
  // A modifier's own key is listed with that modifier already set, as in left Shift with kShift.
  // Ctrl+1 stands here because it has no word, unlike Ctrl+2, which stores 0300h.
  const struct {
    const char* what;
    KeyPos pos;
    Modifiers mods;
    KeyStroke::Kind kind;
  } cases[] = {
      {"Ctrl+Pause", KeyPos::kPause, kCtrl, KeyStroke::Kind::kCtrlBreak},
      {"Ctrl+ScrollLock", KeyPos::kScrollLock, kCtrl, KeyStroke::Kind::kCtrlBreak},
      {"Pause", KeyPos::kPause, kNoMods, KeyStroke::Kind::kNone},
      {"ScrollLock", KeyPos::kScrollLock, kNoMods, KeyStroke::Kind::kNone},
      {"CapsLock", KeyPos::kCapsLock, kNoMods, KeyStroke::Kind::kNone},
      {"NumLock", KeyPos::kNumLock, kNoMods, KeyStroke::Kind::kNone},
      {"left Shift", KeyPos::kLeftShift, kShift, KeyStroke::Kind::kNone},
      {"right Ctrl", KeyPos::kRightCtrl, kCtrl, KeyStroke::Kind::kNone},
      {"left Alt", KeyPos::kLeftAlt, kAlt, KeyStroke::Kind::kNone},
      {"Ctrl+1", KeyPos::k1, kCtrl, KeyStroke::Kind::kNone},
      {"Alt+keypad 1 (typed by code)", KeyPos::kKp1, kAlt, KeyStroke::Kind::kNone},
      {"PrintScreen", KeyPos::kPrintScreen, kNoMods, KeyStroke::Kind::kNone},
      {"no key", KeyPos::kNone, kNoMods, KeyStroke::Kind::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The layout character is left to its default here, since none of these cases depends on the
    // layout.
    EXPECT_EQ(TranslateKey(c.pos, c.mods).kind, c.kind);
  }
}

TEST(KeyTable, EveryKeyPositionOfTheTypingBlockTypesSomething) {
  // Every position between A and the keypad's period stores a word alone, except the
  // locks and the keys that are services (Print Screen, Pause).
  for (int p = static_cast<int>(KeyPos::kA); p <= static_cast<int>(KeyPos::kNonUsBackslash); ++p) {
    // The walk goes by the enum's numeric order, so a position added between kA and
    // kNonUsBackslash is checked too and must type a word or join the exceptions below.
    const auto pos = static_cast<KeyPos>(p);
    if (pos == KeyPos::kCapsLock || pos == KeyPos::kNumLock || pos == KeyPos::kPrintScreen ||
        pos == KeyPos::kScrollLock || pos == KeyPos::kPause) {
      continue;
    }
    SCOPED_TRACE(p);
    const KeyStroke stroke = TranslateKey(pos, kNoMods);
    EXPECT_EQ(stroke.kind, KeyStroke::Kind::kWord);
    // A zero high byte marks a character typed by its code with Alt and the keypad, so a real key
    // must not produce one.
    EXPECT_NE(stroke.word >> 8, 0) << "every key has a scan code";
  }
}

struct NameCase {
  const char* name;
  uint16_t word;
};

TEST(KeyNames, ScriptNamesTypeTheUsKeyboardsWords) {
  // These are the words as stored, before either read form changes them: "up" is 48E0h, not 4800h.
  // Modifier prefixes may come in either order, so ctrl-shift-tab and shift-ctrl-tab are both
  // 9400h, and in alt-ctrl-del Alt wins with A300h. A "char:" name picks the key together with the
  // Shift it needs: '<' is the comma key's 333Ch.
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
    // Stops before the optional is dereferenced; an unknown name returns an empty one.
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->kind, KeyStroke::Kind::kWord);
    EXPECT_EQ(Hex(stroke->word), Hex(c.word));
  }
  // Kept out of the table because its kind is kCtrlBreak and there is no word to compare. A plain
  // "break" is not a name.
  const auto brk = KeyStrokeForName("ctrl-break");
  ASSERT_TRUE(brk.has_value());
  EXPECT_EQ(brk->kind, KeyStroke::Kind::kCtrlBreak);
}

TEST(KeyNames, EveryPrintableCharacterTypesItself) {
  // The range is printable ASCII, from the space to the tilde; 7Fh just above it is among the
  // refused names below.
  for (int c = 0x20; c <= 0x7E; ++c) {
    const std::string name = std::string("char:") + static_cast<char>(c);
    SCOPED_TRACE(name);
    const auto stroke = KeyStrokeForName(name);
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->word & 0xFF, c);
    // The word has to pass the standard form unchanged, so the main block's key is needed: '/' as
    // the keypad's E02Fh would come back as 352Fh and fail.
    EXPECT_EQ(Hex(ReadBack(*stroke).standard), Hex(stroke->word));
  }
}

TEST(KeyNames, UnknownNamesGiveNothing) {
  // Names are case-sensitive and must match whole, without stray blanks or commas. A modifier
  // needs a key after it and may not be repeated, function keys run from f1 to f12, and "char:"
  // takes exactly one printable character and no modifier prefix.
  for (const char* name :
       {"", "UP", "Up", "upp", "shift-", "shift-shift-up", "ctrl-", "char:", "char:ab", "char:\x7f",
        "char:\t", "ctrl-char:a", "f0", "f13", "break", "kp8", "shift-break", "esc,", " up"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KeyStrokeForName(name).has_value());
  }
}

}  // namespace
}  // namespace pc
