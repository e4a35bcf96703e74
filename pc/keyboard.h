// The keyboard BIOS (interrupt 16h): the type-ahead buffer, the standard and enhanced read and
// peek functions, the flag bytes a program may look at, and the one translation table from
// host keys to PC character and scan codes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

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

// What the BIOS makes of one key-down.
struct KeyStroke {
  enum class Kind { kNone, kWord, kCtrlBreak };
  Kind kind = Kind::kNone;
  uint16_t word = 0;  // scan code in the high byte, character code in the low byte
};

// The translation table of the US 101/102-key keyboard. The scan code follows the key's
// position; for letters the character follows layoutChar, the character the host's layout
// gives for that key (0: the US layout's own), with the BIOS's normal, Shift, Ctrl and Alt
// rules. Words are as the enhanced BIOS stores them (E0h character codes for the separate
// cursor block, the fill-in character F0h for keys the standard form does not have); keys that
// store nothing give kNone. A letter from the host layout on any typing-block key makes it
// type that letter (and its Ctrl code) with its own scan code.
KeyStroke TranslateKey(KeyPos pos, Modifiers mods, char32_t layoutChar = 0);

class Keyboard {
 public:
  static constexpr int kBufferWords = 16;  // one slot stays free: 15 keys fit

  Keyboard() = default;

  // The keyboard interrupt: stores a word; false when the buffer is full and the key is
  // dropped, as the BIOS does (with a beep).
  bool Store(uint16_t word);
  // A translated key-down: a word is stored; Ctrl-Break empties the buffer, sets the break
  // flag and stores the word 0000h.
  void Deliver(const KeyStroke& stroke);

  // AH=01h / AH=11h: the next word without taking it, or nothing when none is waiting. The
  // enhanced form turns the fill-in F0h into 00h. The standard form turns E0h character codes
  // into 00h, the scan code E0h of keypad Enter and slash into 1Ch and 35h, and silently drops
  // words it has no form for (scan codes above 84h, F0h fill-ins).
  std::optional<uint16_t> Peek(bool enhanced);
  // AH=00h / AH=10h on a buffer that Peek found non-empty; nothing when it is empty.
  std::optional<uint16_t> Take(bool enhanced);

  void Flush();
  int Count() const;

  // 0040h:0071h bit 7, set by Ctrl-Break.
  bool BreakFlag() const { return breakFlag_; }
  void ClearBreakFlag() { breakFlag_ = false; }

  // 0040h:0096h (bit 4: a 101/102-key keyboard is attached) and the machine model byte at
  // F000h:FFFEh (FCh: an AT-class machine).
  uint8_t KeyboardFlags96() const { return flags96_; }
  uint8_t ModelByte() const { return modelByte_; }
  void SetKeyboardFlags96(uint8_t v) { flags96_ = v; }
  void SetModelByte(uint8_t v) { modelByte_ = v; }

 private:
  std::array<uint16_t, kBufferWords> buffer_{};
  int head_ = 0, tail_ = 0;
  bool breakFlag_ = false;
  uint8_t flags96_ = 0x10;
  uint8_t modelByte_ = 0xFC;
};

// "An extended key reads as 0, then its scan code": the reads that give a program one
// character code a call (DOS's function 07h, the console unit's ReadKey) hand a key word out as
// its character code, and when that is 0 (an extended key) its scan code at the next call.
class KeyCharacterReader {
 public:
  // The scan code an extended key left, or else the character code of the word that readWord()
  // reads, leaving its scan code for the next call when the character code is 0.
  template <typename ReadWord>
  uint8_t Next(ReadWord readWord) {
    if (scanCodeLeft_) {
      const uint8_t scan = *scanCodeLeft_;
      scanCodeLeft_.reset();
      return scan;
    }
    const uint16_t word = readWord();
    const auto ch = static_cast<uint8_t>(word & 0xFF);
    if (ch == 0) scanCodeLeft_ = static_cast<uint8_t>(word >> 8);
    return ch;
  }
  bool ScanCodeLeft() const { return scanCodeLeft_.has_value(); }
  // The keyboard was emptied: a scan code left goes with it.
  void Forget() { scanCodeLeft_.reset(); }

 private:
  std::optional<uint8_t> scanCodeLeft_;
};

// The script's key names (`up`, `shift-tab`, `ctrl-break`, `char:H`...) as the US keyboard
// delivers them, and `key:SSCC` for the word SSCC itself (four hex digits: scan code, character
// code; not 0000); nothing for an unknown name.
std::optional<KeyStroke> KeyStrokeForName(std::string_view name);
// The name of a stroke, for a recorded session: a key name alone (`up`, `esc`, `space`), else
// `char:X`, else a key name with its prefixes (`shift-tab`, `ctrl-up`), else `key:SSCC`. It
// gives the stroke back through KeyStrokeForName. Empty for a stroke that types nothing.
std::string KeyStepName(const KeyStroke& stroke);

}  // namespace pc
