#include "tests/cover/cover_test_support.h"

#include "cover/cover.h"
#include "platform/frontend/script.h"
#include "tests/support/program_end.h"

namespace covertest {

std::unique_ptr<pc::Machine> MakeMachine(const MachineSetup& setup) {
  pc::MachineConfig config;
  config.programName = "zvkcover";
  config.closeExitCode = 255;
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = true;
  if (!setup.script.empty()) {
    std::string error;
    std::optional<pc::Script> script = pc::ParseScript(setup.script, error);
    if (!script) throw std::runtime_error("bad test script: " + error);
    config.script = *script;
  }
  auto machine =
      std::make_unique<pc::Machine>(std::move(config), pc::ClockSettings{70, setup.start});
  if (setup.withFont) machine->dos().AddMemoryFile("FONT7X7.DAT", TestFont());
  if (setup.withPicture) machine->dos().AddMemoryFile("PLASPIC.DAT", TestPicture());
  return machine;
}

std::vector<uint8_t> TestFont() {
  std::vector<uint8_t> font(658);
  for (int row = 0; row < 7; ++row) {
    for (int code = 33; code <= 126; ++code) {
      // Row 0 holds the code itself, so no two glyphs are alike.
      const unsigned bits = row == 0 ? static_cast<unsigned>(code) << 1
                                     : (static_cast<unsigned>(code) * 37u + row * 101u) * 13u;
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
      picture[static_cast<size_t>(x * 240 + y)] = static_cast<uint8_t>(32 + (x + 3 * y) % 224);
    }
  }
  return picture;
}

uint8_t Pixel(pc::Machine& machine, int x, int y) {
  return machine.vga().PlaneByte(x & 3, static_cast<uint16_t>(80 * y + x / 4));
}

int NonZeroPlaneBytes(pc::Machine& machine) {
  int count = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t* data = machine.vga().PlaneData(plane);
    for (int i = 0; i < pc::Vga::kPlaneSize; ++i) count += data[i] != 0;
  }
  return count;
}

std::string TextRow(pc::Machine& machine, int row) {
  std::string text;
  for (int col = 0; col < pc::Vga::kTextCols; ++col) {
    text += static_cast<char>(machine.vga().Text(col, row).ch);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int RunCover(pc::Machine& machine, std::string_view commandTail) {
  return pc::test::ExitCodeOf([&] {
    cover::Cover program(machine);
    program.Run(commandTail);
  });
}

}  // namespace covertest
