// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/program_main.h"

#include <optional>
#include <string>
#include <vector>

#include "host/licence_notice.h"
#include "host/named_line.h"
#include "host/options.h"
#include "host/version.h"

namespace host {
namespace {

// The options that both programs share, set by HelpText between the usage lines and the program's
// own help. It is one string of joined literals, so each line carries its own line break, and one
// left out would run two lines together. The text repeats facts that are decided elsewhere, such
// as exit code 2 for a video that cannot be written or a recording that changed
// (kVideoFailedExitCode and kRecordingChangedExitCode in run_description.h), so a change there
// needs one here.
constexpr const char* kOptionsHelp =
    "Options:\n"
    "  --headless         run without a window: the screen lives only in memory, the\n"
    "                     real keyboard is not read and the clock is simulated\n"
    "  --script STEPS     take the comma-separated STEPS at the program's idle points\n"
    "  --clock HH:MM:SS   the time of day at start, to the hundredth as HH:MM:SS.hh\n"
    "                     (headless default 12:00:00)\n"
    "  --fps N            frames per second of the display, 1 to 1000 (default 70)\n"
    "  --scale N          window size as an integer scale of the picture, 1 to 16\n"
    "  --fullscreen       start in full screen (Alt+Enter toggles it)\n"
    "  --record FILE      write the session into FILE as it goes, for --replay\n"
    "  --replay FILE      run a recorded session again, with its options and its\n"
    "                     keys; the options given beside it win\n"
    "  --video FILE       write every frame that the run shows into FILE: .mkv (FFV1,\n"
    "                     lossless, the picture at its own size) or .webm (VP9, the\n"
    "                     window's picture for --scale, default 3)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "  --                 end of the options; the words after it are the program's own\n"
    "\n"
    "Script steps: a key name (up down left right esc enter space tab backspace home end\n"
    "pgup pgdn ins del f1..f12, with the prefixes shift- ctrl- alt-; ctrl-break; char:X for\n"
    "one printable character X; key:SSCC for the keyboard's word SSCC in hex), wait:SECONDS,\n"
    "frames:N (N idle points pass; right after a key they count from its idle point, and\n"
    "frames:0 types the next key at the same one), close (the run ends as when the window\n"
    "is closed), shot:FILE.png or shot:FILE.txt.\n"
    "F12 in the window writes a PNG shot into the current directory.\n"
    "\n"
    "Recorded sessions: --record writes a text file: a line naming the format, the program\n"
    "and its version; --clock (to the hundredth), --fps and \"--\" with the program's own\n"
    "words; then each key that reached the keyboard, each shot (by its file name alone), the\n"
    "window's close and frames:N between them, a step a line, with time:HH:MM:SS.hh where the\n"
    "time of day's second changed. In a recorded or replayed run each idle point is one frame,\n"
    "and the time of day moves at idle points only; --replay types each key at the idle point\n"
    "at which it was typed, follows the time notes, and so writes the same shots and ends with\n"
    "the same exit code. A replay writes its shots into the current directory and replaces no\n"
    "file: where one is there, it writes NAME-1.png (NAME-2.png, ...) and says so. A file of\n"
    "another program or of an unknown format, or a malformed line (a shot with a directory\n"
    "part among them), is refused with exit code 2. A recorded run reads no keys from\n"
    "standard input. The file is read once: a pipe or a FIFO replays as a file does; a\n"
    "file changed during its replay ends it with exit code 2; one that ends early (a full\n"
    "disk, a kill) replays with a note on standard error.\n"
    "\n"
    "Videos: --video writes each frame at its time on the run's clock, headless on the\n"
    "simulated one (so a replay writes the same video every time, faster than real time),\n"
    "in a window on the real one. An .mkv holds the exact pixels of a shot at each frame,\n"
    "with a display aspect of 4:3; when the picture's size changes, the next frames go to\n"
    "FILE-2.mkv, FILE-3.mkv, ..., a line on standard error naming each. A .webm is one\n"
    "file of the picture as the window draws it. A file that is there is replaced; a video\n"
    "that cannot be written ends the run with exit code 2. To make a video of a run read\n"
    "in a window: --record it, then --headless --replay FILE --video clip.mkv.\n";

// Puts the text together in order: usage line, summary, blank line, shared options, blank line,
// the program's help. Parts that the program leaves empty are skipped with their separators. A
// program named pc with usage [FILE] starts with "Usage: pc [OPTION]... [FILE]".
std::string HelpText(const pc::ProgramSpec& programSpec) {
  std::string text = "Usage: " + programSpec.name + " [OPTION]...";
  if (!programSpec.usage.empty()) text += " " + programSpec.usage;
  text += "\n";
  if (!programSpec.summary.empty()) text += programSpec.summary + "\n";
  text += "\n";
  text += kOptionsHelp;
  if (!programSpec.help.empty()) {
    text += "\n" + programSpec.help;
    // The program's help may or may not end its last line; this makes the output end in a line
    // break either way, without adding a second one.
    if (programSpec.help.back() != '\n') text += "\n";
  }
  return text;
}

// The licence notice follows as it stands, with no line break added after it, so it has to bring
// its own.
std::string VersionText(const pc::ProgramSpec& programSpec) {
  return programSpec.name + " (ZORB VELK) " + Version() + "\n" +
         "A program of the ZORB VELK issue, rebuilt for today's machines.\n" + kLicenceNotice;
}

// Turns the command line into one run: options that do not parse end it with exit code 2, the help
// and version texts are written and end it, and anything else becomes an InvocationSetup with a
// single run, whose exit code is passed back.
int Main(int argc, char** argv, const pc::ProgramSpec& programSpec, WindowOpener openWindow) {
  // Skips argv[0], the program's own name, so argc must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    // One line, as scripts that drive the programs read it.
    WriteNamedLine(2, programSpec.name, error + " (try '" + programSpec.name + " --help')");
    return 2;
  }
  // Help is tested first and wins when both are given. Both return before any run is described, so
  // asking for them opens no window and starts no recording.
  if (options->help) return WriteToStandardOutput(programSpec.name, HelpText(programSpec));
  if (options->version) return WriteToStandardOutput(programSpec.name, VersionText(programSpec));
  InvocationSetup setup;
  setup.name = programSpec.name;
  // run refers to an element inside setup.runs; adding another run to the vector could move it and
  // leave the reference dangling.
  RunDescription& run = setup.runs.emplace_back();
  run.program = programSpec;
  run.script = options->script;
  run.words = options->programArgs;
  // Set after the words are copied. With no words on the command line it stays false, which lets
  // the words of a replayed recording stand.
  run.wordsGiven = !run.words.empty();
  // Only the script and the words were copied into the run, so the options go along whole for the
  // rest, such as the clock and the files to record into.
  return RunInvocation(setup, *options, openWindow);
}

}  // namespace

// The entry point that both programs call. The whole of Main, option parsing included, runs inside
// GuardedMain, which gets the program's name as well, and its result is the process exit code. The
// lambda captures by reference, so it can be used only while this call lasts.
int ProgramMain(int argc, char** argv, const pc::ProgramSpec& programSpec,
                WindowOpener openWindow) {
  return GuardedMain(programSpec.name, [&] { return Main(argc, argv, programSpec, openWindow); });
}

}  // namespace host
