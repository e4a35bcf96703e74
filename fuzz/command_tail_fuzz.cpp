// libFuzzer harness: any bytes as the cover's command tail, through CommandParameters and
// ParseTimeout to the drawn cover with its DateText. However long or strange the words, the
// time-out stays at most 999 and no pixel lands outside the displayed page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cover/command_tail.h"
#include "cover/cover.h"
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

  auto machine = fuzz::MakeMachine(255);
  pc::DosSeams(machine->dos()).AddMemoryFile("FONT7X7.DAT", fuzz::BlockFontFile());
  pc::DosSeams(machine->dos()).AddMemoryFile("PLASPIC.DAT", fuzz::PictureFile());
  cover::Cover program(*machine);
  bool shown = false;
  try {
    program.StartUp();
    program.ShowCover(parameters[0], parameters[1]);
    shown = true;
    if (program.Timeout > 999) std::abort();
    if (program.DateText.size() > 255) std::abort();
    fuzz::RequireNothingBeyondPage(machine->vga(), 19200);
    // One frame: the countdown field is cleared and drawn, then the idle point ends the run.
    program.CoverFrame();
  } catch (const pc::ProgramEnd&) {
  }
  if (!shown) std::abort();  // both files are there: the cover must be shown
  fuzz::RequireNothingBeyondPage(machine->vga(), 19200);
  return 0;
}
