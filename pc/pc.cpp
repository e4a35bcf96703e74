// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/pc.h"

#include <utility>

#include "pc/pc_host.h"

namespace pc {

Pc::Pc(PcHost& host, const HostHandles& handles, std::vector<std::string> searchDirs)
    : host_(host), bios_(vga_), dos_(*this, host, handles, std::move(searchDirs)), console_(*this) {
  // The PC waits at the DOS prompt, in the colour text mode.
  bios_.SetMode(3);
}

std::optional<uint16_t> Pc::PeekWhileWaiting(bool enhanced) {
  const std::optional<uint16_t> key = keyboard_.Peek(enhanced);
  if (!key) host_.Idle();
  return key;
}

uint16_t Pc::WaitKey(bool enhanced) {
  while (!PeekWhileWaiting(enhanced)) {
  }
  return keyboard_.Take(enhanced).value_or(0);
}

void Pc::LeaveStopMessage(std::string_view text) {
  host_.LeaveStopMessage(text);
}

void Pc::LeaveHostNote(std::string_view line) {
  host_.LeaveStopMessage(line);
}

void Pc::LeaveStopPrompt(std::string_view line) {
  host_.LeaveStopPrompt(line);
}

void Pc::SetCloseExitCode(int code) {
  host_.SetCloseExitCode(code);
}

}  // namespace pc
