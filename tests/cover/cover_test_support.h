// Fresh headless machines and small fixtures for the cover's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace covertest {

struct MachineSetup {
  std::string script;  // empty: no script
  pc::DosTime start{12, 0, 0, 0};
  bool withFont = true;     // a memory FONT7X7.DAT of TestFont()
  bool withPicture = true;  // a memory PLASPIC.DAT of TestPicture()
};

std::unique_ptr<pc::Machine> MakeMachine(const MachineSetup& setup = {});

// 658 bytes in which every glyph differs from every other; bit 0 (never drawn) is always set.
std::vector<uint8_t> TestFont();
// A font in which every glyph is a full 7x7 block.
std::vector<uint8_t> BlockFont();
// 76,800 bytes, column-major, every value 32 to 255 in a pattern.
std::vector<uint8_t> TestPicture();

// The glyph row byte of code c (33..126) in a font file.
inline uint8_t FontByte(const std::vector<uint8_t>& font, int row, int code) {
  return font[static_cast<size_t>(row * 94 + (code - 33))];
}

// A pixel of the displayed unchained page, read from the planes.
uint8_t Pixel(pc::Machine& machine, int x, int y);
// Non-zero bytes anywhere in the four planes.
int NonZeroPlaneBytes(pc::Machine& machine);

// One text row, trailing blanks removed.
std::string TextRow(pc::Machine& machine, int row);

// Runs the cover on the machine with the command tail; returns the exit code.
int RunCover(pc::Machine& machine, std::string_view commandTail);

}  // namespace covertest
