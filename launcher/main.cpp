// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zorbvelk: reads the issue the way its readers did, the cover first, then the walker.

#include <string>
#include <vector>

#include "host/invocation.h"
#include "host/licence_notice.h"
#include "host/named_line.h"
#include "host/version.h"
#include "host/window.h"
#include "launcher/launcher.h"
#include "launcher/launcher_options.h"
#include "launcher/running_order.h"

namespace {

// The whole answer to --help. The defaults, ranges and option names are plain text here, not taken
// from the code that applies them, so a change to kScriptOptions, to the cover's issue words or to
// an exit code has to be repeated by hand. The adjacent literals join into one string, so each
// line needs its own line feed.
constexpr const char* kHelp =
    "Usage: zorbvelk [OPTION]... [TIMEOUT [DATE]]\n"
    "Read issue #1 of ZORB VELK: the animated cover (zvkcover), and when the cover\n"
    "ends normally, the tile-map walker (roamer), one after the other in one window.\n"
    "\n"
    "TIMEOUT is the cover's time-out in seconds (default 15; 0 waits for a key; a\n"
    "negative value goes on at once) and DATE the word shown before \"1994\" on the\n"
    "cover (default DECEMBER). Both are handed to the cover as they are.\n"
    "\n"
    "Options (for both programs unless said otherwise):\n"
    "  --headless             no window; the clock is simulated and the real keyboard\n"
    "                         is not read\n"
    "  --cover-script STEPS   the cover's script (as zvkcover --script)\n"
    "  --walker-script STEPS  the walker's script (as roamer --script)\n"
    "  --clock HH:MM:SS       the time of day at each program's start, to the hundredth\n"
    "                         as HH:MM:SS.hh\n"
    "  --fps N                frames per second of the display, 1 to 1000 (default 70)\n"
    "  --scale N              window size as an integer scale of the picture, 1 to 16\n"
    "  --fullscreen           start in full screen (Alt+Enter toggles it)\n"
    "  --record FILE          write the session of both programs into FILE as it goes,\n"
    "                         a section a program ([zvkcover], [roamer])\n"
    "  --replay FILE          read the issue again as FILE recorded it; the options and\n"
    "                         the cover's parameters given beside it win; no script\n"
    "  --video FILE           write the whole issue into FILE as a video: .mkv (FFV1,\n"
    "                         a file a picture size: FILE-2.mkv, ...) or .webm (VP9)\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the version and exit\n"
    "  --                     end of the options; the words after it are the cover's\n"
    "\n"
    "A value follows its option as the next word or after '=' (--fps=35). Both\n"
    "scripts are read before anything runs; see roamer --help for the steps and for\n"
    "recorded sessions. A recording that is not zorbvelk's, or that has runs other than\n"
    "the cover's and then the walker's, or a malformed line, is refused with exit code 2.\n"
    "\n"
    "Keys: on the cover any key goes on, Ctrl+Break stops; in the walker the arrow\n"
    "keys walk and Escape ends; in the window Alt+Enter toggles full screen and F12\n"
    "writes a shot.\n"
    "\n"
    "Standard input: the cover never reads it. Redirected from a file or a pipe, it gives\n"
    "the walker its keys, each byte read a key, and its end ends the walker: an empty file\n"
    "or pipe ends the walker at once. A terminal or /dev/null is the console: in the window\n"
    "the walker takes the window's keys. With --walker-script, --record or --replay the\n"
    "walker does not read it.\n"
    "\n"
    "Files: the cover's FONT7X7.DAT and PLASPIC.DAT, in the current directory, beside\n"
    "zorbvelk or in the installed data directory.\n"
    "\n"
    "Exit status:\n"
    "  the walker's exit code when the cover ended normally (0 when it ends by\n"
    "  Escape, its window is closed or its standard input ends; its error code after\n"
    "  a fatal error); otherwise the cover's code (255 when it was closed, interrupted\n"
    "  or stopped by Ctrl+Break, 2 or 5 for a data file that could not be opened, 100\n"
    "  for a short one); 2 for a fault in the command line, a script's shot or a\n"
    "  video that cannot be written, or when no window can be opened. Code 2 is\n"
    "  shared: a fault in the command line, no window, a data file of the cover not\n"
    "  found, a shot or video not written, or the walker's fatal error 2; the\n"
    "  message on standard error says which.\n"
    "\n"
    "See zorbvelk(6), zvkcover(6) and roamer(6).\n";

// Starting from a std::string makes each + append to a string, where two bare literals could not
// be added. No line feed is put after the licence notice here, so the text ends just as the notice
// does.
std::string VersionText() {
  return std::string("zorbvelk (ZORB VELK) ") + host::Version() +
         "\n"
         "Issue #1 of an electronic magazine, with its cover and its walker.\n" +
         host::kLicenceNotice;
}

// Settles the command line in a fixed order: a fault first, then --help, then --version, and only
// then the issue itself. A command line that does not parse therefore gets its error line even
// when it also asks for the help. The value returned is the exit code on every path.
int Main(int argc, char** argv) {
  // Leaves out argv[0], so argc must be at least 1; with argc 1 the list is empty and the issue
  // runs with its defaults.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // error holds a message to show only when options comes back empty.
  const std::optional<zorbvelk::LauncherOptions> options =
      zorbvelk::ParseLauncherOptions(args, error);
  if (!options) {
    // One line, as scripts that drive the programs read it; nothing has run.
    host::WriteNamedLine(2, zorbvelk::kLauncherName, error);
    // The code the help text gives for a fault in the command line; Launch also returns 2, when no
    // window can be opened, so only the message tells the two apart.
    return 2;
  }
  // Tested before --version, so the help wins when both are given. The result of the write becomes
  // the exit code.
  if (options->help) return host::WriteToStandardOutput(zorbvelk::kLauncherName, kHelp);
  // The text is built only when it is asked for.
  if (options->version) return host::WriteToStandardOutput(zorbvelk::kLauncherName, VersionText());
  // OpenWindow is handed over as a function, not called here, so no window exists until the
  // invocation calls for one. options stays alive in this frame until Launch returns.
  return zorbvelk::Launch(*options, host::OpenWindow);
}

}  // namespace

// Main does the work under a name of its own so that it can be passed on as a callable.
int main(int argc, char** argv) {
  // The lambda copies argc and the argv pointer, and passes on Main's exit code as its own result.
  return host::GuardedMain(zorbvelk::kLauncherName, [argc, argv] { return Main(argc, argv); });
}
