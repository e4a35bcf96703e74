// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The keyboard BIOS (interrupt 16h): the type-ahead buffer, the standard and enhanced read and
// peek functions and the flag bytes a program may look at; and the key reader that DOS and the
// console unit share, whose reads return a single character code each. What a host key becomes
// is the host's business (host/key_table.h): the BIOS is handed the finished stroke.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

// What the BIOS makes of one key-down.
struct KeyStroke {
  enum class Kind { kNone, kWord, kCtrlBreak };
  Kind kind = Kind::kNone;
  uint16_t word = 0;  // scan code in the high byte, character code in the low byte
};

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

// "An extended key reads as 0, then its scan code": DOS's function 07h and the console unit's
// ReadKey return a single character code each time they are called, not a whole key word. This
// reader hands out a key word's character code, and when that is 0 (an extended key) keeps its
// scan code for the next call.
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

}  // namespace pc
