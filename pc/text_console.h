// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The text console of the 80x25 colour text mode, as a run-time library's console unit gives it
// to a program: text and background colours, clear screen, write, read a line with echo, read
// a key, and the Ctrl-Break watch. Output goes to the screen through the video BIOS, whatever
// standard output is redirected to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/keyboard.h"
#include "pc/video_bios.h"

namespace pc {

class Pc;

class TextConsole {
 public:
  static constexpr size_t kMaxLine = 126;  // the console's line buffer, less CR and LF

  explicit TextConsole(Pc& pc);

  // The console unit's start-up: a display in a graphics mode is switched to 80x25 colour text; the
  // attribute under the cursor, without its blink bit, becomes the current text colours; the
  // Ctrl-Break watch starts.
  void Init();

  void SetTextColour(uint8_t colour);  // 0..15
  void SetBackground(uint8_t colour);  // 0..7
  uint8_t Attribute() const { return attr_; }
  void ClearScreen();  // current attribute, cursor to the top-left
  // CR, LF, BS, BEL as controls; scrolls at the end. In a graphics mode the console's text is
  // not displayed, and nothing changes.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text, then CR LF

  // Reads a line, echoing what is typed, until Enter; Backspace takes back a character. Keys
  // other than printable characters, Backspace and Enter are ignored; a line holds at most
  // kMaxLine characters, and further ones are not taken. A Ctrl-Break ends the program as
  // ReadKey does.
  std::string ReadLine();
  // Whether a key is waiting (a Ctrl-Break counts as one), at once and without letting the host
  // run: what a program asks to empty the keyboard (while KeyPressed(), ReadKey()).
  bool KeyPressed();
  // The same question for a loop that waits for the user: when no key is waiting, the host gets
  // its turn first, as at every idle point (Pc::PeekWhileWaiting).
  bool KeyPressedWhileWaiting();
  // Reads a key without echo; an extended key gives 0 first and its scan code on the next call.
  // A pending Ctrl-Break writes "^C" and a line break and ends the program with exit code 255.
  uint8_t ReadKey();

 private:
  // A Ctrl-Break noted since the watch started ends the program here, as the console unit does.
  void CheckBreak();
  [[noreturn]] void Break();
  // One character at the cursor with the current attribute, or a control; moves the cursor.
  void PutChar(uint8_t ch);
  // The cursor to the next row, the screen scrolled up by one at the bottom.
  void LineFeed(CursorPos& pos);
  uint16_t ReadWordOrBreak();

  Pc& pc_;
  uint8_t attr_ = 0x07;
  bool watchBreak_ = false;
  KeyCharacterReader keyReads_;
};

}  // namespace pc
