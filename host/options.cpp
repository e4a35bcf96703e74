// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/options.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "host/named_line.h"
#include "host/printable_text.h"
#include "host/video_recorder.h"

namespace host {
namespace {

// Turns the words at the front of a command line into an Options value. ParseOptions sets up an
// OptionReader, whose table joins the common names, the programs' script options and the caller's
// own; ScanOptions walks the words, looks each name up in that table and passes it with its value
// to OptionReader::Apply, which stores it. Once the scan has ended, CheckReplay judges the
// combination, and the words left over become programArgs. A fault comes back as an empty result
// or false, and its message travels in the error string.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A word that the options scan takes for an option: "--" and a name, or "-" and a letter. "-"
// and a digit is the cover's negative time-out, and "-" alone a word like any other.
bool LooksLikeOption(std::string_view word) {
  // The size is tested before word[1] is read, so "-" alone does not index past its end. "--"
  // passes too, which is why ScanOptions tests for it first.
  return word.substr(0, 2) == "--" || (word.size() >= 2 && word[0] == '-' && IsLetter(word[1]));
}

// The options' only short name, as every command-line program has it.
constexpr std::string_view kShortHelp = "-h";

// A plain decimal number within [low, high]; no sign, no blanks.
std::optional<int> ParseIntInRange(std::string_view text, int low, int high) {
  // Nine digits at most keep value within an int: 999999999 is the largest that the loop can
  // build. Leading zeros count towards the nine.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The digits after a time's point: one or two, ".5" being 50 hundredths.
std::optional<uint8_t> ParseHundredths(std::string_view fraction) {
  if (fraction.empty() || fraction.size() > 2) return std::nullopt;
  for (char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
  }
  // The first digit counts tens, so ".5" gives 50, ".05" gives 5 and ".99" the highest, 99.
  return static_cast<uint8_t>((fraction[0] - '0') * 10 +
                              (fraction.size() == 2 ? fraction[1] - '0' : 0));
}

}  // namespace

// HH:MM:SS, one or two digits a field, within a day, and optionally a fraction of a second.
std::optional<pc::DosTime> ParseTimeOfDay(std::string_view text) {
  uint8_t hundredths = 0;
  // The fraction is cut off first, so that the loop below sees HH:MM:SS alone. A point with
  // nothing after it, as in "12:30:05.", is refused.
  if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
    const std::optional<uint8_t> fraction = ParseHundredths(text.substr(dot + 1));
    if (!fraction) return std::nullopt;
    hundredths = *fraction;
    text = text.substr(0, dot);
  }
  int fields[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t start = pos;
    // A field stops after two digits. In "123:00:00" the loop halts at the 3, which then fails the
    // test for a colon.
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
  // The seconds have no separator after them to check, so a third digit or any trailing text is
  // caught here.
  if (pos != text.size()) return std::nullopt;
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return pc::DosTime{static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]),
                     static_cast<uint8_t>(fields[2]), hundredths};
}

namespace {

// The argument what completes the sentence after "expected", so callers pass a noun phrase.
std::string BadOptionValue(std::string_view name, std::string_view value, std::string_view what) {
  return "bad value '" + PrintableStart(value) + "' for " + std::string(name) + ": expected " +
         std::string(what);
}

// The ids fall into three ranges that Apply tells apart by comparison: the common options, then
// one id for each program's script from kProgramScript up, then the caller's from 65536. A new
// common option goes before kProgramScript, or its id would be taken for a script's.
enum class Opt {
  kHeadless,
  kScript,
  kClock,
  kFps,
  kScale,
  kFullscreen,
  kRecord,
  kReplay,
  kVideo,
  kHelp,
  kVersion,
  kProgramScript,  // the first program's; the others' follow
  // The caller's own options: their ids after this one.
  kOwn = 1 << 16,
};

constexpr OptionName Name(std::string_view name, Opt opt, bool takesValue) {
  return {name, static_cast<int>(opt), takesValue};
}

// "-h" is not listed, as ScanOptions looks it up as "--help". A new entry needs its case in
// OptionReader::Apply as well, which otherwise accepts it and stores nothing.
constexpr OptionName kOptionNames[] = {
    Name("--headless", Opt::kHeadless, false), Name("--script", Opt::kScript, true),
    Name("--clock", Opt::kClock, true),        Name("--fps", Opt::kFps, true),
    Name("--scale", Opt::kScale, true),        Name("--fullscreen", Opt::kFullscreen, false),
    Name("--record", Opt::kRecord, true),      Name("--replay", Opt::kReplay, true),
    Name("--video", Opt::kVideo, true),        Name("--help", Opt::kHelp, false),
    Name("--version", Opt::kVersion, false),
};

std::optional<std::filesystem::path> SessionFileOptionValue(std::string_view name,
                                                            std::string_view value,
                                                            std::string& error) {
  // "--record=" arrives here with an empty value. The file itself is not looked at; only the name
  // is checked.
  if (value.empty()) {
    error = "option '" + std::string(name) + "' needs a file name";
    return std::nullopt;
  }
  return std::filesystem::path(std::string(value));
}

// A video's file: its ending says its kind (video_recorder.h).
std::optional<std::string> VideoOptionValue(std::string_view value, std::string& error) {
  if (!VideoKindOf(value)) {
    error = BadOptionValue("--video", value, "a file name that ends in .mkv or .webm");
    return std::nullopt;
  }
  return std::string(value);
}

// The window's size as a whole multiple of the picture.
std::optional<int> ScaleOptionValue(std::string_view value, std::string& error) {
  // 0 is refused, since in Options it stands for no --scale given and means the largest size that
  // fits.
  const std::optional<int> scale = ParseIntInRange(value, 1, 16);
  if (!scale) error = BadOptionValue("--scale", value, "a whole number from 1 to 16");
  return scale;
}

// "--a", "--a or --b", "--a, --b or --c".
std::string Alternatives(std::span<const std::string_view> names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // The separator depends on whether this name is the last: of three names the second gets ", "
    // and the third " or ", while of two the second gets " or ".
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

// The common options, the scripts of an invocation of several programs, and the caller's own.
class OptionReader {
 public:
  // The reader keeps a view of scriptOptions and a reference to applyOwn, so both must outlive it.
  OptionReader(std::span<const std::string_view> scriptOptions,
               std::span<const OptionName> ownOptions, const OptionHandler& applyOwn)
      : scriptOptions_(scriptOptions), applyOwn_(applyOwn) {
    names_.assign(std::begin(kOptionNames), std::end(kOptionNames));
    for (size_t i = 0; i < scriptOptions.size(); ++i) {
      names_.push_back(
          {scriptOptions[i], static_cast<int>(Opt::kProgramScript) + static_cast<int>(i), true});
    }
    // After the others: the scan takes the last of a name.
    for (const OptionName& own : ownOptions) {
      // The shift keeps the caller's ids clear of the others: its 2 becomes 65538, and Apply takes
      // 65536 off again. The caller's ids must therefore not be negative.
      names_.push_back({own.name, static_cast<int>(Opt::kOwn) + own.id, own.takesValue});
    }
    // Each script option has its slot from the start, so Apply can index by id, and a program
    // whose option was not given keeps an empty one.
    options_.programScripts.resize(scriptOptions.size());
  }

  std::span<const OptionName> Names() const { return names_; }
  Options& options() { return options_; }

  bool Apply(const OptionName& option, std::string_view value, std::string& error) {
    // The highest range is tested first, because the caller's ids also lie above kProgramScript.
    if (option.id >= static_cast<int>(Opt::kOwn)) {
      const OptionName own{option.name, option.id - static_cast<int>(Opt::kOwn), option.takesValue};
      return applyOwn_ && applyOwn_(own, value, error);
    }
    if (option.id >= static_cast<int>(Opt::kProgramScript)) {
      // A program's script; its fault is named with the option that gave it.
      std::optional<Script>& script =
          options_.programScripts[static_cast<size_t>(option.id) -
                                  static_cast<size_t>(Opt::kProgramScript)];
      script = ParseScript(value, error);
      // NamedLine builds a new string before error is assigned, so error can be both its input and
      // its target.
      if (!script) error = NamedLine(option.name, error);
      return script.has_value();
    }
    switch (static_cast<Opt>(option.id)) {
      case Opt::kHeadless:
        options_.headless = true;
        return true;
      case Opt::kScript:
        // --script stays in the table for several programs too, so that the user is told which
        // options to use instead of hearing that it is unknown.
        if (!scriptOptions_.empty()) {
          error = "--script is given to one program: use " + Alternatives(scriptOptions_);
          return false;
        }
        options_.script = ParseScript(value, error);
        return options_.script.has_value();
      case Opt::kClock:
        options_.clock = ClockOptionValue(value, error);
        return options_.clock.has_value();
      case Opt::kFps: {
        // fps and scale are plain ints with no empty state, so the result is checked in a local
        // before it is stored.
        const std::optional<int> fps = FpsOptionValue(value, error);
        if (!fps) return false;
        options_.fps = *fps;
        // Tells "--fps 70" from the default of 70.
        options_.fpsGiven = true;
        return true;
      }
      case Opt::kScale: {
        const std::optional<int> scale = ScaleOptionValue(value, error);
        if (!scale) return false;
        options_.scale = *scale;
        return true;
      }
      case Opt::kFullscreen:
        options_.fullscreen = true;
        return true;
      case Opt::kRecord:
        options_.record = SessionFileOptionValue(option.name, value, error);
        return options_.record.has_value();
      case Opt::kReplay:
        options_.replay = SessionFileOptionValue(option.name, value, error);
        return options_.replay.has_value();
      case Opt::kVideo:
        options_.video = VideoOptionValue(value, error);
        return options_.video.has_value();
      case Opt::kHelp:
        options_.help = true;
        return true;
      case Opt::kVersion:
        options_.version = true;
        return true;
      // Both ranges were handled above. They are listed, with no default, so that a compiler that
      // checks enum switches can point out an Opt without a case.
      case Opt::kProgramScript:
      case Opt::kOwn:
        break;
    }
    return true;
  }

  // A script and --replay are not taken together; false, with error set, when they were.
  bool CheckReplay(std::string& error) const {
    // This waits for the end of the scan, as the options may come in either order.
    if (!options_.replay) return true;
    if (options_.script) {
      error = "--script and --replay cannot be used together: a replay's keys are its recording's";
      return false;
    }
    for (const std::optional<Script>& script : options_.programScripts) {
      if (script) {
        error =
            "a script and --replay cannot be used together: a replay's keys are its "
            "recording's";
        return false;
      }
    }
    return true;
  }

 private:
  std::span<const std::string_view> scriptOptions_;
  const OptionHandler& applyOwn_;
  std::vector<OptionName> names_;
  Options options_;
};

}  // namespace

std::optional<size_t> ScanOptions(const std::vector<std::string>& args,
                                  std::span<const OptionName> names, const OptionHandler& apply,
                                  std::string& error) {
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view word = args[i];
    // The result may equal args.size(), when "--" is the last word.
    if (word == "--") return i + 1;
    if (!LooksLikeOption(word)) break;  // the program's own command line starts here

    // Without "=" this is npos, and substr then takes the whole word as the name.
    const size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);  // as given, for the messages
    const std::string_view longName = name == kShortHelp ? "--help" : name;
    const OptionName* known = nullptr;
    // The loop runs on after a match so that the last entry of a name wins, which lets the
    // caller's options replace common ones.
    for (const OptionName& candidate : names) {
      if (candidate.name == longName) known = &candidate;
    }
    if (known == nullptr) {
      error = "unknown option '" + Printable(name) + "'";
      return std::nullopt;
    }
    std::string_view value;
    if (!known->takesValue) {
      if (equals != std::string_view::npos) {
        error = "option '" + Printable(name) + "' takes no value";
        return std::nullopt;
      }
    } else if (equals != std::string_view::npos) {
      // Only the first "=" separates, so "--script=a=b" has the value "a=b". An empty value is
      // passed on for apply to judge.
      value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next word is taken whatever it looks like, even "--" or another option, and the step
      // of i keeps the scan from reading it again.
      value = args[++i];
    } else {
      error = "option '" + Printable(name) + "' needs a value";
      return std::nullopt;
    }
    // Options before a refused one have already been applied, so a caller must drop what it
    // gathered.
    if (!apply(*known, value, error)) return std::nullopt;
  }
  return i;
}

std::optional<pc::DosTime> ClockOptionValue(std::string_view value, std::string& error) {
  const std::optional<pc::DosTime> clock = ParseTimeOfDay(value);
  if (!clock) error = BadOptionValue("--clock", value, "a time of day HH:MM:SS or HH:MM:SS.hh");
  return clock;
}

std::optional<int> FpsOptionValue(std::string_view value, std::string& error) {
  const std::optional<int> fps = ParseIntInRange(value, 1, 1000);
  if (!fps) error = BadOptionValue("--fps", value, "a whole number from 1 to 1000");
  return fps;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    std::span<const std::string_view> scriptOptions,
                                    std::span<const OptionName> ownOptions,
                                    const OptionHandler& applyOwn) {
  OptionReader reader(scriptOptions, ownOptions, applyOwn);
  const std::optional<size_t> end = ScanOptions(
      args, reader.Names(),
      [&reader](const OptionName& option, std::string_view value, std::string& fault) {
        return reader.Apply(option, value, fault);
      },
      error);
  // CheckReplay runs only after a full scan, so it cannot replace the scan's own message.
  if (!end || !reader.CheckReplay(error)) return std::nullopt;
  Options& options = reader.options();
  // For "--fps 30 -- x" the scan returns 3, and programArgs holds just "x".
  options.programArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(*end), args.end());
  // options refers to the reader's member, so without the move the whole value would be copied.
  return std::move(options);
}

}  // namespace host
