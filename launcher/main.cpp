// zorbvelk: reads the issue the way its readers did, the cover first, then the walker.

#include <iostream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "launcher/launcher_options.h"

namespace {

constexpr const char* kHelp =
    "Usage: zorbvelk [OPTION]... [TIMEOUT [DATE]]\n"
    "Read issue #1 of ZORB VELK: the animated cover (zvkcover), and when the cover\n"
    "ends normally, the tile-map walker (roamer), each in its own process.\n"
    "\n"
    "TIMEOUT is the cover's time-out in seconds (default 15; 0 waits for a key; a\n"
    "negative value goes on at once) and DATE the word shown before \"1994\" on the\n"
    "cover (default DECEMBER). Both are handed to zvkcover as they are.\n"
    "\n"
    "Options (given to both programs unless said otherwise):\n"
    "      --headless             no window; the clock is simulated and the real\n"
    "                               keyboard is not read\n"
    "      --cover-script=STEPS   script of the cover (zvkcover --script)\n"
    "      --walker-script=STEPS  script of the walker (roamer --script)\n"
    "      --clock=HH:MM:SS       the time of day at start\n"
    "      --fps=N                frames per second, 1 to 1000 (default 70)\n"
    "      --scale=N              window size as a multiple of the picture, 1 to 16\n"
    "      --fullscreen           start in full screen (Alt+Enter toggles it)\n"
    "      --help                 display this help and exit\n"
    "      --version              output version information and exit\n"
    "  --                         ends the options\n"
    "\n"
    "Keys: on the cover any key goes on, Ctrl+Break stops; in the walker the arrow\n"
    "keys walk and Escape ends; in the window Alt+Enter toggles full screen and F12\n"
    "writes a shot.\n"
    "\n"
    "The programs are looked for beside zorbvelk first, then on PATH.\n"
    "\n"
    "Exit status:\n"
    "  the walker's exit code when the cover ended normally (0 when it ends by\n"
    "  Escape or its window is closed); otherwise the cover's code (255 when it was\n"
    "  closed or interrupted, 2 or 5 for a data file that could not be opened, 100\n"
    "  for a short one), 128+N for a program stopped by signal N, 2 for a fault in\n"
    "  the command line, 126 or 127 when a program cannot be started or found.\n"
    "\n"
    "See zorbvelk(6), zvkcover(6) and roamer(6).\n";

constexpr const char* kVersion =
    "zorbvelk (ZORB VELK) " ZV_VERSION
    "\n"
    "Issue #1 of an electronic magazine, with its cover and its walker.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<zorbvelk::LauncherOptions> options =
      zorbvelk::ParseLauncherOptions(args, error);
  if (!options) {
    std::cerr << "zorbvelk: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << kHelp;
    return 0;
  }
  if (options->version) {
    std::cout << kVersion;
    return 0;
  }
  zorbvelk::Launcher launcher(*options, std::cerr);
  return launcher.Run();
}
