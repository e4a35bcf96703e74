/*
 * Splits the argument list into this program's own options and the words left for the program it
 * runs. ParseOptions looks each word up in one table, which says whether a value belongs to it;
 * flags then go to ApplyFlag, and values through ApplyValue to a parser that checks them. The
 * first failure ends the parse with an empty result, so a half-filled Options is not returned.
 */
#include "platform/frontend/options.h"

#include <cstddef>
#include <string_view>

namespace pc {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number within [low, high]; no sign, no blanks.
std::optional<int> ParseBounded(std::string_view text, int low, int high) {
  // Nine digits at most keep value at or below 999999999, so the sum below fits a 32-bit int;
  // leading zeros count towards the nine.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// HH:MM:SS, one or two digits a field, within a day.
std::optional<DosTime> ParseClock(std::string_view text) {
  int fields[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t start = pos;
    // The two-digit cap leaves a third digit for the colon or end check to reject: 123:00:00 fails
    // at the 3.
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < 2) {
      fields[i] = fields[i] * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start) return std::nullopt;
    if (i < 2) {
      if (pos >= text.size() || text[pos] != ':') return std::nullopt;
      ++pos;
    }
  }
  // Trailing text fails here: 12:30:45x stops with pos at 8 of 9.
  if (pos != text.size()) return std::nullopt;
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return DosTime{static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]),
                 static_cast<uint8_t>(fields[2]), 0};
}

enum class Opt { kHeadless, kScript, kClock, kFps, kScale, kFullscreen, kHelp, kVersion };

struct OptionName {
  std::string_view name;
  Opt opt;
  bool takesValue;
};

// Names match whole, so an abbreviation is an unknown option. takesValue picks the switch that
// handles the entry, and both switches silently pass over an option they have no case for.
constexpr OptionName kOptionNames[] = {
    {"--headless", Opt::kHeadless, false}, {"--script", Opt::kScript, true},
    {"--clock", Opt::kClock, true},        {"--fps", Opt::kFps, true},
    {"--scale", Opt::kScale, true},        {"--fullscreen", Opt::kFullscreen, false},
    {"--help", Opt::kHelp, false},         {"--version", Opt::kVersion, false},
};

bool ApplyValue(Opt opt, std::string_view name, std::string_view value, Options& options,
                std::string& error) {
  const std::string quoted = "'" + std::string(value) + "'";
  switch (opt) {
    case Opt::kScript: {
      // No message is built here on failure; error is handed to ParseScript instead.
      std::optional<Script> script = ParseScript(value, error);
      if (!script) return false;
      options.script = std::move(*script);
      options.hasScript = true;
      return true;
    }
    case Opt::kClock: {
      const std::optional<DosTime> clock = ParseClock(value);
      if (!clock) {
        error = "bad value " + quoted + " for " + std::string(name) +
                ": expected a time of day HH:MM:SS";
        return false;
      }
      options.clock = *clock;
      return true;
    }
    case Opt::kFps: {
      const std::optional<int> fps = ParseBounded(value, 1, 1000);
      if (!fps) {
        error = "bad value " + quoted + " for " + std::string(name) +
                ": expected a whole number from 1 to 1000";
        return false;
      }
      options.fps = *fps;
      return true;
    }
    case Opt::kScale: {
      const std::optional<int> scale = ParseBounded(value, 1, 16);
      if (!scale) {
        error = "bad value " + quoted + " for " + std::string(name) +
                ": expected a whole number from 1 to 16";
        return false;
      }
      options.scale = *scale;
      return true;
    }
    default:
      return true;
  }
}

void ApplyFlag(Opt opt, Options& options) {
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

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view word = args[i];
    // The separator itself is dropped, and every later word is passed on, even one that starts
    // with two dashes.
    if (word == "--") {
      ++i;
      break;
    }
    if (word.substr(0, 2) != "--") break;  // the program's own command line starts here

    const size_t equals = word.find('=');
    // Without an equals sign the count is npos, which takes the whole word. Only the first sign
    // splits, so --script=a=b has the value a=b.
    const std::string_view name = word.substr(0, equals);
    const OptionName* known = nullptr;
    for (const OptionName& candidate : kOptionNames) {
      if (candidate.name == name) known = &candidate;
    }
    if (known == nullptr) {
      error = "unknown option '" + std::string(name) + "'";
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
      // The next word is taken whatever it looks like: --fps --help makes --help the value, which
      // ParseBounded rejects.
      value = args[++i];
    } else {
      error = "option '" + std::string(name) + "' needs a value";
      return std::nullopt;
    }
    if (!ApplyValue(known->opt, name, value, options, error)) return std::nullopt;
  }
  // i stands on the first word not consumed, or at args.size(), which gives an empty list.
  options.programArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

}  // namespace pc
