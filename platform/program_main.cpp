/*
 * Turns a command line into one run of a program and its exit code. RunProgram is the outer guard
 * against exceptions. Inside it, Run parses the options, answers help and version requests at
 * once, opens a window unless the run is headless, and hands settings, window and script to a
 * Runner, which builds the PC and calls the program's body. Option and window errors give 2, an
 * escaped exception 70.
 */
#include "platform/program_main.h"

#include <cstdio>
#include <exception>

#include "platform/frontend/data_dirs.h"
#include "platform/frontend/options.h"
#include "platform/runner.h"

#ifndef ZV_VERSION
// Has to be a quoted string literal: PrintVersion joins it to the literals beside it at compile
// time.
#define ZV_VERSION "0"
#endif

namespace pc {
namespace {

constexpr const char* kOptionsHelp =
    "Options:\n"
    "  --headless         run without a window: the screen lives only in memory, the\n"
    "                     real keyboard is not read and the clock is simulated\n"
    "  --script STEPS     take the comma-separated STEPS at the program's idle points\n"
    "  --clock HH:MM:SS   the time of day at start (headless default 12:00:00)\n"
    "  --fps N            frames per second of the display, 1 to 1000 (default 70)\n"
    "  --scale N          window size as an integer scale of the picture, 1 to 16\n"
    "  --fullscreen       start in full screen (Alt+Enter toggles it)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "  --                 end of the options; the words after it are the program's own\n"
    "\n"
    "Script steps: a key name (up down left right esc enter space tab backspace home end\n"
    "pgup pgdn ins del f1..f12, with the prefixes shift- ctrl- alt-; ctrl-break; char:X for\n"
    "one printable character X), wait:SECONDS, shot:FILE.png or shot:FILE.txt.\n"
    "F12 in the window writes a PNG shot into the current directory.\n";

void PrintHelp(const ProgramInfo& info) {
  std::string text = "Usage: " + info.name + " [OPTION]...";
  if (!info.usageArgs.empty()) text += " " + info.usageArgs;
  text += "\n";
  if (!info.summary.empty()) text += info.summary + "\n";
  text += "\n";
  text += kOptionsHelp;
  if (!info.helpBody.empty()) {
    text += "\n" + info.helpBody;
    // The newline is added only when the body lacks one; back() relies on the test above that the
    // body is not empty.
    if (info.helpBody.back() != '\n') text += "\n";
  }
  std::fputs(text.c_str(), stdout);
}

void PrintVersion(const ProgramInfo& info) {
  const std::string text = info.name + " (ZORB VELK) " ZV_VERSION "\n" +
                           "A program of the ZORB VELK issue, rebuilt for today's machines.\n";
  std::fputs(text.c_str(), stdout);
}

void PrintError(const ProgramInfo& info, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", info.name.c_str(), message.c_str());
}

int Run(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
        WindowOpener openWindow) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    // One line, as scripts that drive the programs read it.
    PrintError(info, error + " (try '" + info.name + " --help')");
    return 2;
  }
  // Help wins when both flags are set. Both answers come before any window is opened, so they work
  // without a display.
  if (options->help) {
    PrintHelp(info);
    return 0;
  }
  if (options->version) {
    PrintVersion(info);
    return 0;
  }

  RunnerSettings settings;
  settings.headless = options->headless;
  settings.clock = ClockSettings{options->fps, options->clock};
  settings.dataDirs = DataDirs();

  // Stays null in a headless run, and the Runner goes by that: with a window it builds the machine
  // on a real clock, without one from the clock settings alone.
  std::unique_ptr<Frontend> window;
  if (!options->headless) {
    const WindowOptions windowOptions{info.name, options->scale, options->fullscreen, options->fps};
    if (openWindow != nullptr) {
      window = openWindow(windowOptions, error);
    } else {
      error = "this build has no window support";
    }
    if (!window) {
      PrintError(info, "cannot open a window: " + error + "; --headless runs without one");
      return 2;
    }
  }
  // Only now are the quit signals taken: while the window is being made the program has no idle
  // point to notice them, and a signal ends it as it would any program.
  Runner runner(std::move(settings), std::move(window));
  const ProgramRun program{info.name, info.closeExitCode, std::move(options->script)};
  // The lambda borrows options and body, which is sound because the Runner calls it before
  // returning. Moving the script out above leaves programArgs intact. The result is 0 when the
  // body returns, or the code carried by a ProgramEnd.
  return runner.Run(program, [&](Pc& pc) { body(pc, options->programArgs); });
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
               WindowOpener openWindow) {
  // Nothing may leave as an uncaught exception: the host (window, terminal) is restored by
  // the destructors on the way out.
  try {
    // Run's locals, the Runner among them, are destroyed before a handler below prints its
    // message.
    return Run(argc, argv, info, body, openWindow);
  } catch (const std::exception& e) {
    PrintError(info, std::string("internal error: ") + e.what());
  } catch (...) {
    PrintError(info, "internal error");
  }
  return 70;
}

}  // namespace pc
