// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/keyboard_service.h"

#include <array>
#include <optional>

#include "pc/pc.h"

namespace walker {

bool IsReportedExtendedScan(uint8_t s) {
  return s == 0x03 || s == 0x0F || (s >= 0x10 && s <= 0x19) || (s >= 0x1E && s <= 0x26) ||
         (s >= 0x2C && s <= 0x32) || (s >= 0x3B && s <= 0x44) || (s >= 0x47 && s <= 0x49) ||
         s == 0x4B || s == 0x4D || (s >= 0x4F && s <= 0x8C);
}

KeyboardService::KeyboardService(pc::Pc& pc, const StartupState& startup,
                                 ProgramEndService& programEnd)
    : pc_(pc), startup_(startup), programEnd_(programEnd) {}

KeyText KeyboardService::PollKey() {
  return startup_.stdinIsConsole ? PollKeyboard() : ReadStandardInput();
}

KeyText KeyboardService::PollKeyboard() {
  pc::Keyboard& keyboard = pc_.keyboard();
  const bool enhanced = startup_.enhancedKeyboard;
  bool tookBreak = false;
  for (;;) {
    // When no key is waiting, this peek is the walker loop's idle point: the host runs meanwhile.
    // After a dropped Ctrl-Break the poll has found a key already, so it peeks again without
    // idling, and reports that nothing more is there.
    const std::optional<uint16_t> waiting =
        tookBreak ? keyboard.Peek(enhanced) : pc_.PeekWhileWaiting(enhanced);
    if (!waiting) return {};
    const auto word = keyboard.Take(enhanced);
    if (!word) return {};
    const auto a = static_cast<uint8_t>(*word & 0xFFu);
    const auto s = static_cast<uint8_t>(*word >> 8);

    if (a == 0 && s == 0) {  // Ctrl-Break: dropped, and the poll goes on with the next key
      tookBreak = true;
      continue;
    }
    const bool extended = a == 0 || (enhanced && (a == 0xE0 || a == 0xF0));
    if (!extended) return KeyText(1, static_cast<char>(a));
    if (IsReportedExtendedScan(s)) return KeyText{'\0', static_cast<char>(s)};
    return {};  // an extended key the walker has no use for is lost
  }
}

KeyText KeyboardService::ReadStandardInput() {
  std::array<uint8_t, 1> byte{};
  uint16_t count = 0;
  const uint16_t error = pc_.dos().Read(pc::Dos::kStdin, byte, count);
  if (error != 0 || count == 0) programEnd_.EndProgram();
  return KeyText(1, static_cast<char>(byte[0]));
}

}  // namespace walker
