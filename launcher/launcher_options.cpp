#include "launcher/launcher_options.h"

#include <cstddef>
#include <string_view>

namespace zorbvelk {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The values are checked here with the same rules as the programs check them, so that a
// mistyped option is reported before the cover opens its window, and so that a code 2 from
// the cover means one of its own faults, not one of ours.
bool IsBounded(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

// HH:MM:SS, one or two digits a field, within a day.
bool IsClock(std::string_view text) {
  int fields[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < 2) {
      fields[i] = fields[i] * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start) return false;
    if (i < 2) {
      if (pos >= text.size() || text[pos] != ':') return false;
      ++pos;
    }
  }
  return pos == text.size() && fields[0] <= 23 && fields[1] <= 59 && fields[2] <= 59;
}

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

struct OptionName {
  std::string_view name;
  Opt opt;
  bool takesValue;
};

constexpr OptionName kOptionNames[] = {
    {"--headless", Opt::kHeadless, false},
    {"--cover-script", Opt::kCoverScript, true},
    {"--walker-script", Opt::kWalkerScript, true},
    {"--script", Opt::kScript, true},
    {"--clock", Opt::kClock, true},
    {"--fps", Opt::kFps, true},
    {"--scale", Opt::kScale, true},
    {"--fullscreen", Opt::kFullscreen, false},
    {"--help", Opt::kHelp, false},
    {"--version", Opt::kVersion, false},
};

std::string BadValue(std::string_view name, std::string_view value, std::string_view expected) {
  return "bad value '" + std::string(value) + "' for " + std::string(name) + ": expected " +
         std::string(expected);
}

bool ApplyValue(Opt opt, std::string_view name, std::string_view value, LauncherOptions& options,
                std::string& error) {
  switch (opt) {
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
      if (!IsClock(value)) {
        error = BadValue(name, value, "a time of day HH:MM:SS");
        return false;
      }
      options.clock = std::string(value);
      return true;
    case Opt::kFps:
      if (!IsBounded(value, 1, 1000)) {
        error = BadValue(name, value, "a whole number from 1 to 1000");
        return false;
      }
      options.fps = std::string(value);
      return true;
    case Opt::kScale:
      if (!IsBounded(value, 1, 16)) {
        error = BadValue(name, value, "a whole number from 1 to 16");
        return false;
      }
      options.scale = std::string(value);
      return true;
    default:
      return true;
  }
}

void ApplyFlag(Opt opt, LauncherOptions& options) {
  switch (opt) {
    case Opt::kHeadless:
      options.headless = true;
      break;
    case Opt::kFullscreen:
      options.fullscreen = true;
      break;
    case Opt::kHelp:
      options.help = true;
      break;
    case Opt::kVersion:
      options.version = true;
      break;
    default:
      break;
  }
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
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word.substr(0, 2) != "--") break;  // the cover's parameters start here

    const size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const OptionName* known = nullptr;
    for (const OptionName& candidate : kOptionNames) {
      if (candidate.name == name) known = &candidate;
    }
    if (known == nullptr) {
      error = "unknown option '" + std::string(name) + "' (see 'zorbvelk --help')";
      return std::nullopt;
    }
    if (!known->takesValue) {
      if (equals != std::string_view::npos) {
        error = "option '" + std::string(name) + "' takes no value";
        return std::nullopt;
      }
      ApplyFlag(known->opt, options);
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "option '" + std::string(name) + "' needs a value";
      return std::nullopt;
    }
    if (!ApplyValue(known->opt, name, value, options, error)) return std::nullopt;
  }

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
