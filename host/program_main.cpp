#include "host/program_main.h"

#include <cstdio>
#include <exception>

#include "host/data_dirs.h"
#include "host/licence_notice.h"
#include "host/options.h"
#include "host/runner.h"
#include "host/session_file.h"
#include "host/session_record.h"

#ifndef ZV_VERSION
#define ZV_VERSION "0"
#endif

namespace pc {
namespace {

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
    "standard input.\n";

void PrintHelp(const ProgramInfo& info) {
  std::string text = "Usage: " + info.name + " [OPTION]...";
  if (!info.usageArgs.empty()) text += " " + info.usageArgs;
  text += "\n";
  if (!info.summary.empty()) text += info.summary + "\n";
  text += "\n";
  text += kOptionsHelp;
  if (!info.helpBody.empty()) {
    text += "\n" + info.helpBody;
    if (info.helpBody.back() != '\n') text += "\n";
  }
  std::fputs(text.c_str(), stdout);
}

void PrintVersion(const ProgramInfo& info) {
  const std::string text = info.name + " (ZORB VELK) " ZV_VERSION "\n" +
                           "A program of the ZORB VELK issue, rebuilt for today's machines.\n" +
                           kLicenceNotice;
  std::fputs(text.c_str(), stdout);
}

void PrintError(const ProgramInfo& info, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", info.name.c_str(), message.c_str());
}

// What a run takes from its options and, in a replay, from its recording, where the options
// given beside --replay win.
struct RunPlan {
  ClockSettings clock;
  std::vector<std::string> words;
  std::optional<Script> script;
  bool replay = false;
};

// False, with error set, for a recording that cannot be replayed, or a script that cannot be
// recorded.
bool PlanRun(Options& options, const std::string& program, RunPlan& plan, std::string& error) {
  plan.clock = ClockSettings{options.fps, options.clock};
  plan.words = options.programArgs;
  plan.script = std::move(options.script);
  if (options.replay) {
    const std::optional<Session> session = ReadSessionFile(*options.replay, error);
    const SessionRun* replayed = session ? OwnRun(*session, program, error) : nullptr;
    if (replayed == nullptr) return false;
    if (!options.fpsGiven && replayed->fps) plan.clock.fps = *replayed->fps;
    if (!options.clock) plan.clock.startTime = replayed->clock;
    if (plan.words.empty()) plan.words = replayed->words;
    plan.script = replayed->steps;
    plan.replay = true;
  }
  if (options.record && plan.script) {
    // A step a line: a shot's name with a line break in it has no line.
    for (const ScriptStep& step : *plan.script) {
      if (step.text.find_first_of("\r\n") != std::string::npos) {
        error = "the step '" + Printable(step.text) + "' cannot be recorded: a line break in a " +
                "file name";
        return false;
      }
    }
  }
  return true;
}

WindowOptions WindowOptionsOf(const ProgramInfo& info, const Options& options, int fps) {
  WindowOptions window;
  window.title = info.title.empty() ? info.name : info.title;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  window.fps = fps;
  // The window's notes (a capped --scale) go where the program's own messages go.
  window.note = [&info](const std::string& line) { PrintError(info, line); };
  return window;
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
  if (options->help) {
    PrintHelp(info);
    return 0;
  }
  if (options->version) {
    PrintVersion(info);
    return 0;
  }

  RunPlan plan;
  if (!PlanRun(*options, info.name, plan, error)) {
    PrintError(info, error);
    return 2;
  }
  RunnerSettings settings;
  settings.headless = options->headless;
  settings.clock = plan.clock;
  settings.dataDirs = DataDirs();

  std::unique_ptr<Frontend> window;
  if (!options->headless) {
    if (openWindow != nullptr) {
      window = openWindow(WindowOptionsOf(info, *options, plan.clock.fps), error);
    } else {
      error = "this build has no window support";
    }
    if (!window) {
      PrintError(info, "cannot open a window: " + error + "; --headless runs without one");
      return 2;
    }
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (options->record) {
    recorder = SessionRecorder::Create(*options->record, info.name, ZV_VERSION, error);
    if (!recorder) {
      PrintError(info, error);
      return 2;
    }
    settings.recorder = recorder.get();
  }
  // Only now are the quit signals taken: while the window is being made the program has no idle
  // point to notice them, and a signal ends it as it would any program.
  Runner runner(std::move(settings), std::move(window));
  ProgramRun program;
  program.name = info.name;
  program.title = info.title;
  program.closeExitCode = info.closeExitCode;
  program.script = std::move(plan.script);
  program.replay = plan.replay;
  program.words = plan.words;
  const int code = runner.Run(program, [&](Pc& pc) { body(pc, plan.words); }).code;
  if (recorder && !recorder->Fault().empty()) {
    PrintError(info, "the recording is incomplete: " + recorder->Fault());
  }
  return code;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
               WindowOpener openWindow) {
  // Nothing may leave as an uncaught exception: the host (window, terminal) is restored by
  // the destructors on the way out.
  try {
    return Run(argc, argv, info, body, openWindow);
  } catch (const std::exception& e) {
    PrintError(info, std::string("internal error: ") + e.what());
  } catch (...) {
    PrintError(info, "internal error");
  }
  return 70;
}

}  // namespace pc
