// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as FONT7X7.DAT, loaded at start-up and then drawn. A file of
// fewer than 658 bytes stops the program with run-time error 100; a loaded font draws any text
// at any position and scale without a pixel outside the displayed page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cover/graphics/bitmap_font.h"
#include "cover/graphics/mode_x.h"
#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_data.h"
#include "fuzz/fuzz_machine.h"
#include "pc/dos_seams.h"
#include "pc/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto machine = fuzz::MakeMachine(255);
  pc::DosSeams(machine->dos())
      .AddMemoryFile("FONT7X7.DAT", std::vector<uint8_t>(data, data + size));
  cover::ModeX modeX(*machine);
  cover::BitmapFont font(*machine, modeX);
  try {
    font.LoadFont();
  } catch (const pc::ProgramEnd& end) {
    if (size >= 658 || end.code != 100) std::abort();
    return 0;
  }
  if (size < 658) std::abort();
  for (size_t i = 0; i < 658; ++i) {
    const size_t row = i / 94, code = 33 + i % 94;
    if (font.FontTable().at(row * 97 + code - 30) != data[i]) std::abort();
  }

  // The bytes after the font choose what is drawn: scale, position, colours and the text.
  fuzz::ByteReader rest(data + 658, size - 658);
  // The scale is a signed byte, so that zero and negative scales are tried too.
  const auto scaleByte = rest.Take<uint8_t>();
  const auto scale = static_cast<int16_t>(scaleByte < 0x80 ? scaleByte : scaleByte - 0x100);
  const auto x = rest.Take<int16_t>();
  const auto y = rest.Take<int16_t>();
  const auto colour = rest.Take<uint8_t>();
  const auto shadow = rest.Take<uint8_t>();
  const bool centred = (rest.Take<uint8_t>() & 1) != 0;
  const std::string text = rest.TakeRestAsString();

  modeX.EnterModeX();
  if (centred) {
    font.DrawTextCentred(scale, y, text, 0, colour, shadow);
  } else {
    font.DrawText(scale, x, y, text, 0, colour, shadow);
  }
  fuzz::RequireNothingBeyondPage(machine->vga(), 19200);
  return 0;
}
