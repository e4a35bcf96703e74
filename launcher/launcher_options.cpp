#include "launcher/launcher_options.h"

#include <cstddef>
#include <string_view>

#include "host/options.h"

namespace zorbvelk {
namespace {

using pc::OptionName;

constexpr std::string_view kHelpHint = " (try 'zorbvelk --help')";

enum class Opt {
  kHeadless,
  kCoverScript,
  kWalkerScript,
  kScript,
  kClock,
  kFps,
  kScale,
  kFullscreen,
  kRecord,
  kReplay,
  kHelp,
  kVersion
};

constexpr OptionName Name(std::string_view name, Opt opt, bool takesValue) {
  return {name, static_cast<int>(opt), takesValue};
}

constexpr OptionName kOptionNames[] = {
    Name("--headless", Opt::kHeadless, false),
    Name("--cover-script", Opt::kCoverScript, true),
    Name("--walker-script", Opt::kWalkerScript, true),
    Name("--script", Opt::kScript, true),
    Name("--clock", Opt::kClock, true),
    Name("--fps", Opt::kFps, true),
    Name("--scale", Opt::kScale, true),
    Name("--fullscreen", Opt::kFullscreen, false),
    Name("--record", Opt::kRecord, true),
    Name("--replay", Opt::kReplay, true),
    Name("--help", Opt::kHelp, false),
    Name("--version", Opt::kVersion, false),
};

// A script of one of the programs, read by the programs' rules; its fault is named with the
// option that gave it.
bool ReadScript(const OptionName& option, std::string_view value, std::optional<pc::Script>& script,
                std::string& error) {
  script = pc::ParseScript(value, error);
  if (!script) error = std::string(option.name) + ": " + error;
  return script.has_value();
}

// The values are read with the programs' own rules, so that a mistyped option or script step
// is reported before anything runs.
bool Apply(const OptionName& option, std::string_view value, LauncherOptions& options,
           std::string& error) {
  switch (static_cast<Opt>(option.id)) {
    case Opt::kHeadless:
      options.headless = true;
      return true;
    case Opt::kCoverScript:
      return ReadScript(option, value, options.coverScript, error);
    case Opt::kWalkerScript:
      return ReadScript(option, value, options.walkerScript, error);
    case Opt::kScript:
      error = "--script is given to one program: use --cover-script or --walker-script";
      return false;
    case Opt::kClock:
      options.clock = pc::ClockOptionValue(value, error);
      return options.clock.has_value();
    case Opt::kFps: {
      const std::optional<int> fps = pc::FpsOptionValue(value, error);
      if (!fps) return false;
      options.fps = *fps;
      options.fpsGiven = true;
      return true;
    }
    case Opt::kScale: {
      const std::optional<int> scale = pc::ScaleOptionValue(value, error);
      if (!scale) return false;
      options.scale = *scale;
      return true;
    }
    case Opt::kFullscreen:
      options.fullscreen = true;
      return true;
    case Opt::kRecord:
      options.record = pc::SessionFileOptionValue(option.name, value, error);
      return options.record.has_value();
    case Opt::kReplay:
      options.replay = pc::SessionFileOptionValue(option.name, value, error);
      return options.replay.has_value();
    case Opt::kHelp:
      options.help = true;
      return true;
    case Opt::kVersion:
      options.version = true;
      return true;
  }
  return true;
}

}  // namespace

std::optional<LauncherOptions> ParseLauncherOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  LauncherOptions options;
  const std::optional<size_t> end = pc::ScanOptions(
      args, kOptionNames,
      [&options](const OptionName& option, std::string_view value, std::string& fault) {
        return Apply(option, value, options, fault);
      },
      error);
  if (!end) {
    error += kHelpHint;
    return std::nullopt;
  }
  if (options.replay && (options.coverScript || options.walkerScript)) {
    error = "a script and --replay cannot be used together: a replay's keys are its recording's" +
            std::string(kHelpHint);
    return std::nullopt;
  }

  // The cover's parameters.
  const size_t i = *end;
  const size_t positional = args.size() - i;
  if (positional > 2) {
    error = "too many parameters: at most a time-out and a date word" + std::string(kHelpHint);
    return std::nullopt;
  }
  for (size_t k = 0; k < positional; ++k) options.coverArgs[k] = args[i + k];
  options.coverArgsGiven = positional > 0;
  return options;
}

}  // namespace zorbvelk
