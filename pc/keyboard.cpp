// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The BIOS type-ahead buffer and the read and peek functions of interrupt 16h.
//
// The buffer holds words as the keyboard interrupt stores them: the enhanced form, in which the
// separate cursor block carries an E0h character code, keypad Enter and keypad slash carry the
// scan code E0h, and keys that the 83-key keyboard never had but whose scan code is 84h or below
// carry the fill-in character F0h. The two function sets translate on the way out:
//  - enhanced (10h/11h): a fill-in F0h becomes 00h; everything else is returned as stored;
//  - standard (00h/01h): scan code E0h becomes 1Ch (Enter) or 35h (slash); words with a scan
//    code above 84h, and fill-ins, have no standard form and are taken out of the buffer
//    unseen; an E0h character code becomes 00h.
// A word whose scan code is 0 is a character typed on the keypad with Alt held and is
// returned as it is by both, F0h and E0h included.
#include "pc/keyboard.h"

namespace pc {

namespace {

constexpr uint8_t kFillIn = 0xF0;
constexpr uint8_t kGreyKey = 0xE0;

uint8_t ScanOf(uint16_t word) {
  return static_cast<uint8_t>(word >> 8);
}
uint8_t CharOf(uint16_t word) {
  return static_cast<uint8_t>(word & 0xFF);
}
uint16_t MakeWord(uint8_t scan, uint8_t ch) {
  return static_cast<uint16_t>((scan << 8) | ch);
}

uint16_t EnhancedForm(uint16_t word) {
  if (CharOf(word) == kFillIn && ScanOf(word) != 0) return MakeWord(ScanOf(word), 0);
  return word;
}

std::optional<uint16_t> StandardForm(uint16_t word) {
  const uint8_t scan = ScanOf(word);
  const uint8_t ch = CharOf(word);
  if (scan == kGreyKey) return MakeWord(ch == 0x0D || ch == 0x0A ? 0x1C : 0x35, ch);
  if (scan > 0x84) return std::nullopt;
  if (ch == kFillIn) {
    if (scan == 0) return word;
    return std::nullopt;
  }
  if (ch == kGreyKey && scan != 0) return MakeWord(scan, 0);
  return word;
}

int Next(int index) {
  return (index + 1) % Keyboard::kBufferWords;
}

}  // namespace

bool Keyboard::Store(uint16_t word) {
  const int next = Next(tail_);
  if (next == head_) return false;
  buffer_[static_cast<size_t>(tail_)] = word;
  tail_ = next;
  return true;
}

void Keyboard::Deliver(const KeyStroke& stroke) {
  switch (stroke.kind) {
    case KeyStroke::Kind::kNone:
      return;
    case KeyStroke::Kind::kWord:
      Store(stroke.word);
      return;
    case KeyStroke::Kind::kCtrlBreak:
      Flush();
      breakFlag_ = true;
      Store(0x0000);
      return;
  }
}

std::optional<uint16_t> Keyboard::Peek(bool enhanced) {
  while (head_ != tail_) {
    const uint16_t word = buffer_[static_cast<size_t>(head_)];
    if (enhanced) return EnhancedForm(word);
    if (const auto standard = StandardForm(word)) return standard;
    head_ = Next(head_);  // no standard form: gone without a trace
  }
  return std::nullopt;
}

std::optional<uint16_t> Keyboard::Take(bool enhanced) {
  const auto word = Peek(enhanced);
  if (word) head_ = Next(head_);
  return word;
}

void Keyboard::Flush() {
  head_ = tail_ = 0;
}

int Keyboard::Count() const {
  return (tail_ - head_ + kBufferWords) % kBufferWords;
}

}  // namespace pc
