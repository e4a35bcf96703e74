#include "launcher/launcher_options.h"

#include <cstddef>
#include <string_view>

#include "platform/frontend/options.h"

namespace zorbvelk {
namespace {

using pc::OptionName;

enum class Opt {
  kHeadless,
  kCoverScript,
  kWalkerScript,
  kScript,
  kClock,
  kFps,
  kScale,
  kFullscreen,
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
    Name("--help", Opt::kHelp, false),
    Name("--version", Opt::kVersion, false),
};

// The values are checked with the programs' own rules, so that a mistyped option is reported
// before the cover opens its window, and so that a code 2 from the cover means one of its own
// faults, not one of ours. They are handed on as they were given.
bool Apply(const OptionName& option, std::string_view value, LauncherOptions& options,
           std::string& error) {
  switch (static_cast<Opt>(option.id)) {
    case Opt::kHeadless:
      options.headless = true;
      return true;
    case Opt::kCoverScript:
      options.coverScript = std::string(value);
      return true;
    case Opt::kWalkerScript:
      options.walkerScript = std::string(value);
      return true;
    case Opt::kScript:
      error = "--script is given to one program: use --cover-script or --walker-script";
      return false;
    case Opt::kClock:
      if (!pc::ClockOptionValue(value, error)) return false;
      options.clock = std::string(value);
      return true;
    case Opt::kFps:
      if (!pc::FpsOptionValue(value, error)) return false;
      options.fps = std::string(value);
      return true;
    case Opt::kScale:
      if (!pc::ScaleOptionValue(value, error)) return false;
      options.scale = std::string(value);
      return true;
    case Opt::kFullscreen:
      options.fullscreen = true;
      return true;
    case Opt::kHelp:
      options.help = true;
      return true;
    case Opt::kVersion:
      options.version = true;
      return true;
  }
  return true;
}

// The options that both programs get alike.
std::vector<std::string> SharedArguments(const LauncherOptions& options,
                                         const std::optional<std::string>& script) {
  std::vector<std::string> args;
  if (options.headless) args.push_back("--headless");
  if (script) {
    args.push_back("--script");
    args.push_back(*script);
  }
  if (options.clock) {
    args.push_back("--clock");
    args.push_back(*options.clock);
  }
  if (options.fps) {
    args.push_back("--fps");
    args.push_back(*options.fps);
  }
  if (options.scale) {
    args.push_back("--scale");
    args.push_back(*options.scale);
  }
  if (options.fullscreen) args.push_back("--fullscreen");
  return args;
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
      error, " (see 'zorbvelk --help')");
  if (!end) return std::nullopt;

  // The cover's parameters.
  const size_t i = *end;
  const size_t positional = args.size() - i;
  if (positional > 2) {
    error = "too many parameters: at most a time-out and a date word (see 'zorbvelk --help')";
    return std::nullopt;
  }
  if (positional >= 1) options.timeout = args[i];
  if (positional == 2) options.date = args[i + 1];
  return options;
}

std::vector<std::string> CoverArguments(const LauncherOptions& options) {
  std::vector<std::string> args = SharedArguments(options, options.coverScript);
  args.push_back("--");
  args.push_back(options.timeout);
  args.push_back(options.date);
  return args;
}

std::vector<std::string> WalkerArguments(const LauncherOptions& options) {
  return SharedArguments(options, options.walkerScript);
}

}  // namespace zorbvelk
