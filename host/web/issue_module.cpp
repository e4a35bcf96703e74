// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue's one WebAssembly module: both programs and the issue's running order, so that the
// page downloads the PC and the host once. Each instance of it runs one program on the page's
// canvas, as a process of the launcher does; when the program ends, the instance ends with it
// and tells the page which program of the issue comes next (the walker after the cover ends by
// itself with code 0), and the page starts that one in a fresh instance of the same compiled
// module. The page learns from it which program runs and how each ended.
//
// Its command line, which the page makes from its address:
//   --program NAME     run only that program (zvkcover or roamer)
//   --from NAME        run that program as the issue's, the one before it having ended (the
//                      page's next instance; without it, the issue's first program)
//   --script STEPS     the script of that program, or of the cover in the whole issue
//   --cover-script STEPS, --walker-script STEPS   each program's script in the whole issue
//   --clock HH:MM:SS, --fps N                     as the programs take them
//   -- WORDS           the cover's own words (its timeout and date)
#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/named_line.h"
#include "host/options.h"
#include "host/run_description.h"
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
std::optional<zorbvelk::IssueProgram> ProgramNamed(std::string_view name) {
  for (const zorbvelk::IssueProgram program :
       {zorbvelk::IssueProgram::kCover, zorbvelk::IssueProgram::kWalker}) {
    if (zorbvelk::ProgramSpecOf(program).name == name) return program;
  }
  return std::nullopt;
}

size_t IndexOf(zorbvelk::IssueProgram program) {
  return static_cast<size_t>(program);
}

struct ModuleOptions {
  host::Options common;             // --clock, --fps, and after "--" the words
  std::optional<std::string> only;  // --program
  std::optional<std::string> from;  // --from
  // The scripts' texts, each read when its program starts: --script's, and each program's own.
  std::optional<std::string> script;
  std::array<std::optional<std::string>, zorbvelk::kProgramCount> programScripts;
};

// The module's own options beside the common ones: the program to run, and the scripts, which
// it keeps as their texts.
enum OptionId { kProgram, kFrom, kScript, kProgramScript };

constexpr std::array<host::OptionName, 3 + zorbvelk::kProgramCount> kOwnOptions{{
    {"--program", kProgram, true},
    {"--from", kFrom, true},
    {"--script", kScript, true},
    {zorbvelk::kScriptOptions[0], kProgramScript + 0, true},
    {zorbvelk::kScriptOptions[1], kProgramScript + 1, true},
}};

// The functions below that main and RunIssueProgram call once are never inlined into them: the
// page's engine compiles each function whole at its first call, on the way to the first frame,
// and main and RunIssueProgram carry the instrumentation of the functions that wait
// (web_program.cmake), which makes every call and branch inlined into them the larger.
[[gnu::noinline]] std::optional<ModuleOptions> ParseModuleOptions(
    const std::vector<std::string>& args, std::string& error) {
  ModuleOptions options;
  const host::OptionHandler apply = [&options](const host::OptionName& option,
                                               std::string_view value, std::string& why) {
    switch (option.id) {
      case kProgram:
      case kFrom: {
        const bool known = ProgramNamed(value).has_value();
        if (!known) why = "no program " + std::string(value);
        (option.id == kProgram ? options.only : options.from) = std::string(value);
        return known;
      }
      case kScript:
        options.script = std::string(value);
        return true;
      default:
        options.programScripts.at(static_cast<size_t>(option.id - kProgramScript)) =
            std::string(value);
        return true;
    }
  };
  std::optional<host::Options> common = host::ParseOptions(args, error, {}, kOwnOptions, apply);
  if (!common) return std::nullopt;
  options.common = std::move(*common);
  return options;
}

// The script text that the program gets from the options, if any: with --program, --script's;
// in the whole issue its own option's, and the first program's is --script's where its own
// option gives none.
const std::optional<std::string>& ScriptText(const ModuleOptions& options,
                                             zorbvelk::IssueProgram program) {
  if (options.only) return options.script;
  const std::optional<std::string>& own = options.programScripts.at(IndexOf(program));
  if (own || program != zorbvelk::kFirstProgram) return own;
  return options.script;
}

// The instance's end with its program's: the page is told how it ended and which program of
// the issue comes next, if any, and the instance ends with the program's code.
[[noreturn, gnu::noinline]] void InstanceEnds(const ModuleOptions& options,
                                              zorbvelk::IssueProgram program,
                                              const std::optional<host::RunEnd>& end) {
  const int code = end ? end->code : 2;
  std::optional<zorbvelk::IssueProgram> next;
  if (!options.only && end) next = zorbvelk::NextProgram(program, *end);
  ZvProgramEnded(zorbvelk::ProgramSpecOf(program).name.c_str(), code,
                 next ? zorbvelk::ProgramSpecOf(*next).name.c_str() : "");
  emscripten_force_exit(code);
}

// The script of the program, or nothing; a bad one ends the instance with the code that the
// program's main gives it.
[[gnu::noinline]] std::optional<host::Script> ScriptOf(const ModuleOptions& options,
                                                       zorbvelk::IssueProgram program) {
  const std::optional<std::string>& text = ScriptText(options, program);
  if (!text) return std::nullopt;
  std::string error;
  std::optional<host::Script> script = host::ParseScript(*text, error);
  if (!script) {
    const std::string line = host::NamedLine(zorbvelk::ProgramSpecOf(program).name, error);
    std::fprintf(stderr, "%s\n", line.c_str());
    InstanceEnds(options, program, std::nullopt);
  }
  return script;
}

// Runs the program on runner in window with its script; the instance ends with it.
[[noreturn]] void RunIssueProgram(host::Runner& runner, host::Frontend* window,
                                  zorbvelk::IssueProgram program, const ModuleOptions& options) {
  host::RunDescription run;
  run.program = zorbvelk::ProgramSpecOf(program);
  run.clock = host::ClockSettings{options.common.fps, options.common.clock};
  // The page's words are those of the program that the issue starts with words: the cover's.
  if (!run.program.issueWords.empty()) run.words = options.common.programArgs;
  run.window = window;
  ZvProgramStarts(run.program.name.c_str());
  run.script = ScriptOf(options, program);
  // The program's end comes here from where it stopped; the stack under it is left as it is,
  // since the instance ends there.
  run.endsWithoutReturn = [&options, program](const host::RunEnd& end) {
    InstanceEnds(options, program, end);
  };
  InstanceEnds(options, program, runner.Run(run));
}

}  // namespace

int main(int argc, char** argv) {
  ZvOfferShots();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  const std::optional<ModuleOptions> options = ParseModuleOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "%s\n", host::NamedLine(zorbvelk::kLauncherName, error).c_str());
    return 2;
  }
  zorbvelk::IssueProgram program = zorbvelk::kFirstProgram;
  if (options->only) program = *ProgramNamed(*options->only);
  if (options->from) program = *ProgramNamed(*options->from);
  const std::unique_ptr<host::Frontend> window = host::OpenWindow(host::WindowOptions{}, error);
  host::Runner runner;
  RunIssueProgram(runner, window.get(), program, *options);
}
