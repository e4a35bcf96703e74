// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The PC as a program sees it: the VGA, the video BIOS, the keyboard BIOS, DOS and the text
// console, the idle point at which a waiting program lets the PC run, and the stop message that
// a program leaves for the user. Nothing of the host is here: what shows the screen, how time
// passes and where the script comes from belong to whatever runs the PC (machine.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/dos.h"
#include "pc/heap.h"  // IWYU pragma: keep (a program sees the PC through pc.h alone)
#include "pc/keyboard.h"
#include "pc/program_end.h"  // IWYU pragma: keep
#include "pc/text_console.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

class PcHost;

class Pc {
 public:
  // host is asked for the idle points, standard input, the time of day and the stop messages;
  // handles and searchDirs bind DOS to the host's standard handles and files (dos.h).
  Pc(PcHost& host, const HostHandles& handles, std::vector<std::string> searchDirs);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Vga& vga() { return vga_; }
  VideoBios& bios() { return bios_; }
  Keyboard& keyboard() { return keyboard_; }
  Dos& dos() { return dos_; }
  TextConsole& console() { return console_; }

  // Looks for a waiting key without taking it, as the keyboard BIOS's peek does (AH=01h, AH=11h
  // when enhanced), and returns its word. A program calls this in a loop while it waits for the
  // user, so it is the PC's idle point: when no key is waiting, the host gets its turn before
  // the answer. It runs the script's next steps, shows a changed screen and lets a frame's time
  // pass (less when the user types); a key typed meanwhile is found by the next call. To empty
  // the keyboard without waiting, a program calls keyboard().Peek, which is no idle point.
  std::optional<uint16_t> PeekWhileWaiting(bool enhanced);
  // The keyboard BIOS's read (AH=00h, AH=10h when enhanced): idles until a key is waiting.
  uint16_t WaitKey(bool enhanced);

  // A message with which the program stops (a run-time error, a missing file, a fatal-error
  // report), as the program has just written it on the screen, CR LF and all: it is left on the
  // host's standard error too, a line each after the program's name, so that a terminal user
  // sees why the window closed. (Dos::LeaveStopMessage writes one to DOS's standard output and
  // leaves it only when that is the screen: redirected output holds it already.)
  void LeaveStopMessage(std::string_view text);
  // A line beside a stop message that the PC's screen never shows, for the host's standard error
  // only: what the host knows of the fault (which file, what was wrong with it, where it was
  // looked for), so that a user can mend it.
  void LeaveHostNote(std::string_view line);
  // The line of a stop message that asks the user for a key before the program ends ("Hit <CR>
  // to continue"): on the host's standard error as the rest, but left out of whatever shows the
  // message once the program has ended, by when the user has answered it.
  void LeaveStopPrompt(std::string_view line);
  // The exit code with which the program ends when the user closes the window, or the host asks
  // it to end, from now on (the program's own at the start).
  void SetCloseExitCode(int code);

 private:
  PcHost& host_;
  Vga vga_;
  VideoBios bios_;
  Keyboard keyboard_;
  Dos dos_;
  TextConsole console_;
};

}  // namespace pc
