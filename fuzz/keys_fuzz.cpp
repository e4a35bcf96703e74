// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any host key-downs (position, modifiers, the layout's character) through
// the translation table into the BIOS buffer, read back by the standard and enhanced functions
// and by the walker's key poll. The buffer never holds more than 15 keys, a peek shows what the
// next read takes, and a key text is empty, one character, or 0 and a reported scan code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_machine.h"
#include "host/key_table.h"
#include "pc/keyboard.h"
#include "pc/startup.h"
#include "walker/services/keyboard_service.h"
#include "walker/services/services.h"

namespace {

host::Modifiers ModifiersOf(uint8_t bits) {
  host::Modifiers mods;
  mods.shift = (bits & 1) != 0;
  mods.ctrl = (bits & 2) != 0;
  mods.alt = (bits & 4) != 0;
  mods.capsLock = (bits & 8) != 0;
  mods.numLock = (bits & 16) != 0;
  return mods;
}

void RequireText(const std::string& text) {
  if (text.size() > 2) std::abort();
  if (text.size() == 2 &&
      (text[0] != 0 || !walker::IsReportedExtendedScan(static_cast<uint8_t>(text[1])))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByteReader input(data, size);
  auto machine = fuzz::MakeMachine(0);
  pc::Keyboard& keyboard = machine->keyboard();
  keyboard.SetKeyboardFlags96(input.Take<uint8_t>());
  keyboard.SetModelByte(input.Take<uint8_t>());
  walker::Services services(*machine, {});

  try {
    while (input.Remaining() > 0) {
      const auto pos = static_cast<host::KeyPos>(input.Take<uint16_t>());
      const host::Modifiers mods = ModifiersOf(input.Take<uint8_t>());
      const auto layoutChar = input.Take<uint32_t>();
      const uint8_t action = input.Take<uint8_t>();

      const pc::KeyStroke stroke = host::TranslateKey(pos, mods, layoutChar);
      if (stroke.kind == pc::KeyStroke::Kind::kCtrlBreak && stroke.word != 0) std::abort();
      keyboard.Deliver(stroke);
      if (keyboard.Count() < 0 || keyboard.Count() > 15) std::abort();

      const bool enhanced = (action & 1) != 0;
      switch (action >> 1 & 3) {
        case 0: {
          const std::optional<uint16_t> peeked = keyboard.Peek(enhanced);
          const std::optional<uint16_t> taken = keyboard.Take(enhanced);
          if (peeked != taken) std::abort();
          break;
        }
        case 1:
          // The walker's poll; never with an empty buffer, whose empty poll is an idle point
          // that ends this run.
          if (keyboard.Count() > 0) RequireText(services.keyboard.PollKey());
          break;
        default:
          break;
      }
    }
    while (keyboard.Count() > 0) RequireText(services.keyboard.PollKey());
  } catch (const pc::ProgramEnd&) {
  }
  return 0;
}
