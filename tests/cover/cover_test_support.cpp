// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/cover/cover_test_support.h"

#include "cover/cover.h"
#include "pc/dos_seams.h"
#include "tests/support/program_end.h"
#include "tests/support/test_machine.h"

namespace cover::test {

// Supplies the cover's tests with a headless machine that finds its font and picture as generated
// memory files, and with a runner that turns the program's ending into an exit code. A test that
// leaves a file out of the setup can add its own under the same name before the run.
std::unique_ptr<host::Machine> MakeMachine(const MachineSetup& setup) {
  host::RunDescription config = ::test::ConsoleConfig("zvkcover", setup.script);
  config.program.closeExitCode = 255;
  auto machine = ::test::HeadlessMachine(std::move(config), host::ClockSettings{70, setup.start});
  if (setup.withFont) pc::DosSeams(machine->dos()).AddMemoryFile("FONT7X7.DAT", TestFont());
  if (setup.withPicture) pc::DosSeams(machine->dos()).AddMemoryFile("PLASPIC.DAT", TestPicture());
  return machine;
}

std::vector<uint8_t> TestFont() {
  std::vector<uint8_t> font(658);
  for (int row = 0; row < 7; ++row) {
    for (int code = 33; code <= 126; ++code) {
      // Row 0 holds the code itself, so no two glyphs are alike.
      const unsigned bits = row == 0 ? static_cast<unsigned>(code) << 1
                                     : (static_cast<unsigned>(code) * 37u + row * 101u) * 13u;
      // Each row holds 94 codes, so '~' in row 6 lands at 6 * 94 + 93 = 657, the last byte.
      font[static_cast<size_t>(row * 94 + code - 33)] = static_cast<uint8_t>(bits | 1u);
    }
  }
  return font;
}

std::vector<uint8_t> BlockFont() {
  return std::vector<uint8_t>(658, 0xFF);
}

std::vector<uint8_t> TestPicture() {
  std::vector<uint8_t> picture(76800);
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 240; ++y) {
      // Columns follow one another: pixel (1, 0) is byte 240 and holds 33. Nothing is below 32, so
      // no picture pixel can pass for cleared memory.
      picture[static_cast<size_t>(x * 240 + y)] = static_cast<uint8_t>(32 + (x + 3 * y) % 224);
    }
  }
  return picture;
}

int RunCover(host::Machine& machine, std::string_view commandTail) {
  return ::test::ExitCodeOf([&] {
    cover::Cover program(machine);
    program.Run(commandTail);
  });
}

}  // namespace cover::test
