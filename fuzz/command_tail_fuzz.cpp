// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as the cover's command tail, through CommandParameters and
// ParseTimeout to the cover's lettering with its DateText and one frame of its countdown.
// However long or strange the words, the time-out stays at most 999 and no pixel lands outside
// the displayed page.
//
// The picture, which no tail changes, is left out: it costs each input 76,800 plotted pixels,
// ten times what the rest does. Without its file the cover stops where it would load it, with
// the time-out and the date text taken from the words; the lettering and the countdown are then
// drawn on the unchained page as the cover draws them after the picture.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cover/command_tail.h"
#include "cover/cover.h"
#include "cover/cover_screen.h"
#include "cover/graphics/mode_x.h"
#include "cover/parse_timeout.h"
#include "fuzz/fuzz_data.h"
#include "fuzz/fuzz_machine.h"
#include "pc/dos_seams.h"
#include "pc/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view tail(reinterpret_cast<const char*>(data), size);
  const std::array<std::string, 2> words = cover::CommandParameters(tail);
  if (cover::ParseTimeout(words[0]) > 999) std::abort();
  if (cover::ParseTimeout(tail) > 999) std::abort();

  // The tail as a DOS program gets it: cut to what a command tail holds.
  const std::string cut(tail.substr(0, cover::kCommandTailMax));
  const std::array<std::string, 2> parameters = cover::CommandParameters(cut);

  auto machine = fuzz::MakeMachine(255, false);
  pc::DosSeams(machine->dos()).AddMemoryFile("FONT7X7.DAT", fuzz::OutlineFontFile());
  cover::Cover program(*machine);
  program.StartUp();
  try {
    program.ShowCover(parameters[0], parameters[1]);
    std::abort();  // without the picture the cover cannot be shown
  } catch (const pc::ProgramEnd&) {
  }
  if (program.Timeout > 999) std::abort();
  if (program.DateText.size() > 255) std::abort();

  program.modeX().EnterModeX();
  cover::DrawLettering(program.font(), program.DateText, program.Timeout == 0);
  fuzz::RequireNothingBeyondPage(machine->vga(), 19200);
  program.StartSeconds = program.SecondsOfDay();
  try {
    // One frame: the countdown field is cleared and drawn, then the idle point ends the run.
    program.CoverFrame();
  } catch (const pc::ProgramEnd&) {
  }
  fuzz::RequireNothingBeyondPage(machine->vga(), 19200);
  return 0;
}
