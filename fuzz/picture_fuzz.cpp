// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as PLASPIC.DAT. A file of 76,800 bytes or more fills the
// displayed page column by column with its first 76,800 bytes; a shorter one stops the program
// with run-time error 100 after plotting its whole columns, and nothing lands outside the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cover/cover_picture.h"
#include "cover/graphics/mode_x.h"
#include "fuzz/fuzz_data.h"
#include "fuzz/fuzz_machine.h"
#include "pc/dos_seams.h"
#include "pc/startup.h"

namespace {

constexpr size_t kColumns = 320, kRows = 240, kPlaneBytes = 65536;

// The four planes as the reader must leave them: pixel (x, y) of the unchained page at byte
// y * 80 + x / 4 of plane x % 4, from the file's whole columns; zero elsewhere.
std::vector<uint8_t> ExpectedPlanes(const uint8_t* data, size_t wholeColumns) {
  std::vector<uint8_t> planes(4 * kPlaneBytes, 0);
  for (size_t x = 0; x < wholeColumns; ++x) {
    for (size_t y = 0; y < kRows; ++y) {
      planes[(x % 4) * kPlaneBytes + y * 80 + x / 4] = data[x * kRows + y];
    }
  }
  return planes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto machine = fuzz::MakeMachine(255, false);
  pc::DosSeams(machine->dos())
      .AddMemoryFile("PLASPIC.DAT", std::vector<uint8_t>(data, data + size));
  cover::ModeX modeX(*machine);
  modeX.EnterModeX();
  size_t wholeColumns = kColumns;
  try {
    if (cover::LoadCoverPicture(*machine, modeX) != 0) std::abort();
    if (size < kColumns * kRows) std::abort();
  } catch (const pc::ProgramEnd& end) {
    if (end.code != 100 || size >= kColumns * kRows) std::abort();
    wholeColumns = size / kRows;
  }
  // Compared a plane at a time: the fuzzer's feedback needs nothing from the comparison.
  const std::vector<uint8_t> expected = ExpectedPlanes(data, wholeColumns);
  for (size_t plane = 0; plane < 4; ++plane) {
    if (std::memcmp(machine->vga().PlaneData(static_cast<int>(plane)),
                    expected.data() + plane * kPlaneBytes, kPlaneBytes) != 0) {
      std::abort();
    }
  }
  return 0;
}
