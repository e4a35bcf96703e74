// libFuzzer harness: any bytes as PLASPIC.DAT. A file of 76,800 bytes or more fills the
// displayed page column by column with its first 76,800 bytes; a shorter one stops the program
// with run-time error 100 after plotting its whole columns, and nothing lands outside the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cover/cover_picture.h"
#include "cover/graphics/mode_x.h"
#include "fuzz/fuzz_data.h"
#include "fuzz/fuzz_machine.h"
#include "pc/dos_seams.h"
#include "pc/startup.h"

namespace {

constexpr size_t kColumns = 320, kRows = 240;

// The displayed pixel (x, y) of the unchained page.
uint8_t Pixel(const pc::Vga& vga, size_t x, size_t y) {
  return vga.PlaneByte(static_cast<int>(x % 4), static_cast<uint16_t>(y * 80 + x / 4));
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
  const pc::Vga& vga = machine->vga();
  for (size_t x = 0; x < kColumns; ++x) {
    for (size_t y = 0; y < kRows; ++y) {
      const uint8_t expected = x < wholeColumns ? data[x * kRows + y] : 0;
      if (Pixel(vga, x, y) != expected) std::abort();
    }
  }
  fuzz::RequireNothingBeyondPage(vga, 19200);
  return 0;
}
