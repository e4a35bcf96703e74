// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The one WebAssembly module: both programs and the running order, so that the
// page downloads the PC and the host once. Each instance of it runs one program on the page's
// canvas, as a process of the launcher does; when the program ends, the instance ends with it
// and tells the page which program of the issue comes next (the walker after the cover ends by
// itself with code 0), and the page starts that one in a fresh instance of the same compiled
// module. The page learns from it which program runs and how each ended.
//
// Its command line, which the page makes from its address:
//   --program NAME     run only that program (zvkcover or roamer)
//   --from NAME        run that program as the issue's, the one before it having ended (the
//                      page's next instance; without it, the first program)
//   --script STEPS     the script of that program, or of the cover in the whole issue
//   --cover-script STEPS, --walker-script STEPS   each program's script in the whole issue
//   --clock HH:MM:SS, --fps N                     as the programs take them
//   -- WORDS           the cover's own words (its timeout and date)
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/options.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/window.h"
#include "launcher/running_order.h"
#include "pc/program_spec.h"

namespace {

// The page side of the module. The EM_JS bodies down to "clang-format on" are JavaScript, laid
// out as such; the formatter would read them as C++ and break their lines apart.
// clang-format off
EM_JS(void, ZvProgramStarts, (const char* name), {
  if (Module['onProgram']) Module['onProgram'](UTF8ToString(name));
});

EM_JS(void, ZvProgramEnded, (const char* name, int code, const char* next), {
  if (Module['onProgramEnd']) Module['onProgramEnd'](UTF8ToString(name), code, UTF8ToString(next));
});

// Module.zvShot(name): a copy of the bytes of the script's shot of that name (module_files.cpp),
// or null when no shot has it. The exports are called directly, not through ccall, which takes a
// call made while the program waits at an idle point for one that waits itself.
EM_JS(void, ZvOfferShots, (), {
  Module['zvShot'] = function(name) {
    var stack = stackSave();
    var size = lengthBytesUTF8(name) + 1;
    var text = stackAlloc(size);
    stringToUTF8(name, text, size);
    var at = Module['_zv_shot'](text);
    var bytes = at ? HEAPU8.slice(at, at + Module['_zv_shot_size'](text)) : null;
    stackRestore(stack);
    return bytes;
  };
});
// clang-format on

// The program of the issue of that name, or nothing.
std::optional<zorbvelk::Program> ProgramNamed(std::string_view name) {
  for (const zorbvelk::Program program : {zorbvelk::Program::kCover, zorbvelk::Program::kWalker}) {
    if (zorbvelk::ProgramSpecOf(program).name == name) return program;
  }
  return std::nullopt;
}

struct ModuleOptions {
  std::optional<std::string> only;  // --program
  std::optional<std::string> from;  // --from
  std::optional<std::string> script, coverScript, walkerScript;
  host::ClockSettings clock;
  std::vector<std::string> coverWords;
};

enum OptionId { kProgram, kFrom, kScript, kCoverScript, kWalkerScript, kClock, kFps };

constexpr std::array<host::OptionName, 7> kOptionNames{{
    {"--program", kProgram, true},
    {"--from", kFrom, true},
    {"--script", kScript, true},
    {"--cover-script", kCoverScript, true},
    {"--walker-script", kWalkerScript, true},
    {"--clock", kClock, true},
    {"--fps", kFps, true},
}};

// The script that the option of id sets, or null for an option that sets no script.
std::optional<std::string>* ScriptOption(ModuleOptions& options, int id) {
  if (id == kScript) return &options.script;
  if (id == kCoverScript) return &options.coverScript;
  if (id == kWalkerScript) return &options.walkerScript;
  return nullptr;
}

// The functions below that main and RunProgram call once are never inlined into them: the
// page's engine compiles each function whole at its first call, on the way to the first frame,
// and main and RunProgram carry the instrumentation of the functions that wait (web_program.cmake),
// which makes every call and branch inlined into them the larger.
[[gnu::noinline]] std::optional<ModuleOptions> ParseModuleOptions(
    const std::vector<std::string>& args, std::string& error) {
  ModuleOptions options;
  const auto apply = [&options](const host::OptionName& option, std::string_view value,
                                std::string& why) {
    if (std::optional<std::string>* script = ScriptOption(options, option.id)) {
      *script = std::string(value);
      return true;
    }
    switch (option.id) {
      case kProgram:
      case kFrom: {
        const bool known = ProgramNamed(value).has_value();
        if (!known) why = "no program " + std::string(value);
        (option.id == kProgram ? options.only : options.from) = std::string(value);
        return known;
      }
      case kClock: {
        const std::optional<pc::DosTime> time = host::ClockOptionValue(value, why);
        options.clock.startTime = time;
        return time.has_value();
      }
      case kFps: {
        const std::optional<int> fps = host::FpsOptionValue(value, why);
        if (fps) options.clock.fps = *fps;
        return fps.has_value();
      }
      default:
        return false;
    }
  };
  const std::optional<size_t> rest = host::ScanOptions(args, kOptionNames, apply, error);
  if (!rest) return std::nullopt;
  options.coverWords.assign(args.begin() + static_cast<std::ptrdiff_t>(*rest), args.end());
  return options;
}

// The script text that the program gets from the options, if any.
const std::optional<std::string>& ScriptText(const ModuleOptions& options, std::string_view name) {
  if (!options.only && name == "zvkcover" && options.coverScript) return options.coverScript;
  if (!options.only && name == "roamer") return options.walkerScript;
  return options.script;
}

// The instance's end with its program's: the page is told how it ended and which program of
// the issue comes next, if any, and the instance ends with the program's code.
[[noreturn, gnu::noinline]] void InstanceEnds(const ModuleOptions& options,
                                              zorbvelk::Program program,
                                              const std::optional<host::RunEnd>& end) {
  const int code = end ? end->code : 2;
  std::optional<zorbvelk::Program> next;
  if (!options.only && end) next = zorbvelk::NextProgram(program, *end);
  ZvProgramEnded(zorbvelk::ProgramSpecOf(program).name.c_str(), code,
                 next ? zorbvelk::ProgramSpecOf(*next).name.c_str() : "");
  emscripten_force_exit(code);
}

// The script of the program of that name, or nothing; a bad one ends the instance with the
// code that the program's main gives it.
[[gnu::noinline]] std::optional<host::Script> ScriptOf(const ModuleOptions& options,
                                                       zorbvelk::Program program) {
  const std::string& name = zorbvelk::ProgramSpecOf(program).name;
  const std::optional<std::string>& text = ScriptText(options, name);
  if (!text) return std::nullopt;
  std::string error;
  std::optional<host::Script> script = host::ParseScript(*text, error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    InstanceEnds(options, program, std::nullopt);
  }
  return script;
}

// Runs the program on runner with its script; the instance ends with it.
[[noreturn]] void RunProgram(host::Runner& runner, zorbvelk::Program program,
                             const ModuleOptions& options) {
  const pc::ProgramSpec& programSpec = zorbvelk::ProgramSpecOf(program);
  host::RunPlan plan;
  plan.clock = options.clock;
  if (programSpec.name == "zvkcover") plan.words = options.coverWords;
  ZvProgramStarts(programSpec.name.c_str());
  plan.script = ScriptOf(options, program);
  // The program's end comes here from where it stopped; the stack under it is left as it is,
  // since the instance ends there.
  plan.endsWithoutReturn = [&options, program](const host::RunEnd& end) {
    InstanceEnds(options, program, end);
  };
  InstanceEnds(options, program, runner.Run(programSpec, plan));
}

}  // namespace

int main(int argc, char** argv) {
  ZvOfferShots();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  const std::optional<ModuleOptions> options = ParseModuleOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "zorbvelk: %s\n", error.c_str());
    return 2;
  }
  zorbvelk::Program program = zorbvelk::kFirstProgram;
  if (options->only) program = *ProgramNamed(*options->only);
  if (options->from) program = *ProgramNamed(*options->from);
  host::Runner runner(host::OpenWindow(host::WindowOptions{}, error));
  RunProgram(runner, program, *options);
}
