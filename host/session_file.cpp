// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/session_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "host/device_names.h"
#include "host/file_lines.h"
#include "host/hex_digits.h"
#include "host/options.h"
#include "host/os/os.h"
#include "host/printable_text.h"
#include "host/step_parse.h"

namespace host {
namespace {

constexpr std::string_view kMagic = "zorbvelk session";  // the first line's first two words
constexpr std::string_view kRunEndStart = "# the run ended with exit code ";

// The blank-separated words of a line.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

bool PlainWordByte(unsigned char c) {
  return c > 0x20 && c < 0x7F && c != '\\' && c != '"';
}

// One word of the "--" line, as WordsLine writes it.
std::optional<std::string> DecodeWord(std::string_view text) {
  if (text == "\"\"") return std::string();
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '\\') {
      if (!PlainWordByte(c)) return std::nullopt;
      word += static_cast<char>(c);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      word += '\\';
      ++i;
      continue;
    }
    const std::optional<uint32_t> byte =
        i + 3 < text.size() && text[i + 1] == 'x' ? HexValue(text.substr(i + 2, 2)) : std::nullopt;
    if (!byte) return std::nullopt;
    word += static_cast<char>(*byte);
    i += 3;
  }
  return word;
}

// Where a run's steps lie in the file: bytes [begin, end), and how many there are.
struct StepsPlace {
  uint64_t begin = 0;
  uint64_t end = 0;
  size_t count = 0;
};

// A shot step of a recorded session: its name passes RecordedShotNameFault. The check of every
// step the file's reading makes, which its steps make again as they are taken.
std::string RecordedStepFault(const ScriptStep& step) {
  return step.kind == ScriptStep::Kind::kShot ? RecordedShotNameFault(step.shotPath)
                                              : std::string();
}

// A byte that a terminal takes for a command when the name is shown: C0's controls, DEL, and
// C1's in UTF-8 (C2 80 to C2 9F).
bool HasControlBytes(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// Reads the lines after the first into session; false with error set ("LINE: fault", the file
// name is put in front by the caller).
class SessionReader {
 public:
  explicit SessionReader(Session& session) : session_(session) {}

  // One line, which starts at byte offset of the file; lineEnd is past its line feed.
  bool Line(int number, std::string_view line, uint64_t offset, uint64_t lineEnd,
            std::string& error) {
    if (line.empty() || line[0] == '#') return true;
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']' || line.find(' ') != std::string_view::npos) {
        error = "a run's head is [NAME]";
        return false;
      }
      StartRun(std::string(line.substr(1, line.size() - 2)), number);
      return true;
    }
    if (session_.runs.empty()) StartRun(session_.program, number);
    SessionRun& run = session_.runs.back();
    if (line.starts_with("--")) {
      if (inSteps_) {
        error = "the options come before the run's steps";
        return false;
      }
      return Option(run, line, error);
    }
    inSteps_ = true;
    ScriptStep step;
    std::string reason;
    if (!ParseStepLine(line, step, reason)) {
      error = std::string(line.starts_with("time:") ? "bad time note '" : "bad step '") +
              PrintableStart(line) + "': " + reason;
      return false;
    }
    // A session comes from elsewhere: its shots are written where its reader is, never
    // wherever the file points.
    if (const std::string fault = RecordedStepFault(step); !fault.empty()) {
      error = "bad step '" + PrintableStart(line) + "': " + fault;
      return false;
    }
    if (step.kind == ScriptStep::Kind::kShot && IsDeviceName(step.shotPath)) {
      error = "bad step '" + Printable(line) + "': " + std::string(kDeviceShotFault);
      return false;
    }
    StepsPlace& place = places_.back();
    if (place.count == 0) place.begin = offset;
    place.end = lineEnd;
    ++place.count;
    return true;
  }

  const std::vector<StepsPlace>& Places() const { return places_; }

 private:
  void StartRun(std::string program, int line) {
    SessionRun run;
    run.program = std::move(program);
    run.line = line;
    session_.runs.push_back(std::move(run));
    places_.emplace_back();
    inSteps_ = false;
  }

  bool Option(SessionRun& run, std::string_view line, std::string& error) {
    const std::vector<std::string_view> words = Split(line);
    const std::string_view name = words.empty() ? line : words[0];
    if (name == "--") {
      for (size_t i = 1; i < words.size(); ++i) {
        const std::optional<std::string> word = DecodeWord(words[i]);
        if (!word) {
          error = "bad word '" + PrintableStart(words[i]) + "' of the program's command line";
          return false;
        }
        run.words.push_back(*word);
      }
      inSteps_ = true;  // the program's words end the options
      return true;
    }
    if (name != "--clock" && name != "--fps") {
      error = "unknown option '" + PrintableStart(name) + "' (a run takes --clock, --fps and --)";
      return false;
    }
    if (words.size() != 2) {
      error = "option '" + std::string(name) + "' takes one value";
      return false;
    }
    if (name == "--clock") {
      run.clock = ClockOptionValue(words[1], error);
      return run.clock.has_value();
    }
    run.fps = FpsOptionValue(words[1], error);
    return run.fps.has_value();
  }

  Session& session_;
  std::vector<StepsPlace> places_;  // one a run
  bool inSteps_ = false;
};

}  // namespace

namespace {

// The first line: the format, its version, the recorder and its version; false with error set
// when it is not a recorded session's of this format.
bool FirstLine(std::string_view line, Session& session, std::string& error) {
  const std::vector<std::string_view> words = Split(line);
  if (words.size() < 3 || words[0] != "zorbvelk" || words[1] != "session") {
    error = "not a recorded session (its first line is not 'zorbvelk session ...')";
    return false;
  }
  if (words[2] != std::to_string(kSessionFormat)) {
    error = "format version '" + PrintableStart(words[2]) +
            "' of recorded sessions is unknown (this program reads version " +
            std::to_string(kSessionFormat) + ")";
    return false;
  }
  if (words.size() != 5) {
    error = "the first line is 'zorbvelk session 1 PROGRAM VERSION'";
    return false;
  }
  session.program = std::string(words[3]);
  session.programVersion = std::string(words[4]);
  return true;
}

// What a line source gives: a line, the end of the file, or a line longer than any of a session.
enum class LineRead { kLine, kEnd, kTooLong };

// Reads a session a line at a time: nextLine(line, offset, fed) gives each line without its line
// feed, the offset of its first byte and whether a line feed ended it. The runs' steps are left
// empty; places tells where each run's lie.
template <typename NextLine>
std::optional<Session> ReadLines(NextLine nextLine, const std::string& fileName,
                                 std::vector<StepsPlace>& places, std::string& error) {
  Session session;
  session.fileName = Printable(fileName);
  SessionReader reader(session);
  std::string_view line;
  uint64_t offset = 0;
  bool fed = true;
  // The last line, and the last that is not blank: a recording ends with a run's end line.
  int lastNumber = 0;
  bool lastFed = true;
  int lastFullNumber = 0;
  bool lastFullIsEnd = false;
  for (int number = 1;; ++number) {
    const std::string where = session.fileName + ":" + std::to_string(number) + ": ";
    const LineRead read = nextLine(line, offset, fed);
    if (read == LineRead::kTooLong) {
      error = where + "a line longer than a recorded session has ('" +
              Printable(line.substr(0, 40)) + "\u2026')";
      return std::nullopt;
    }
    if (read == LineRead::kEnd) {
      if (number > 1) break;
      line = {};  // an empty file: one empty line
    }
    const uint64_t lineEnd = offset + line.size() + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lastNumber = number;
    lastFed = fed;
    if (!line.empty()) {
      lastFullNumber = number;
      lastFullIsEnd = line.starts_with(kRunEndStart);
    }
    std::string fault;
    if (number == 1 ? !FirstLine(line, session, fault)
                    : !reader.Line(number, line, offset, lineEnd, fault)) {
      error = where + fault;
      return std::nullopt;
    }
  }
  // A recorder writes whole lines and ends each run with its end line: a file that does not end
  // so was cut short (a full disk, a kill) or never was a whole recording.
  if (!lastFed) {
    session.endNote = session.fileName + ":" + std::to_string(lastNumber) +
                      ": the recording ends early: its last line has no line feed";
  } else if (!lastFullIsEnd) {
    session.endNote = session.fileName + ":" + std::to_string(lastFullNumber) +
                      ": the recording ends early: its last line is not a run's end ('" +
                      std::string(kRunEndStart) + "N')";
  }
  places = reader.Places();
  return session;
}

}  // namespace

std::optional<Session> ParseSession(std::string_view text, const std::string& fileName,
                                    std::string& error) {
  size_t pos = 0;
  const auto nextLine = [&](std::string_view& line, uint64_t& offset, bool& fed) {
    if (pos >= text.size()) return LineRead::kEnd;
    size_t end = text.find('\n', pos);
    fed = end != std::string_view::npos;
    if (!fed) end = text.size();
    line = text.substr(pos, end - pos);
    offset = pos;
    pos = end + 1;
    return line.size() > FileLines::kMaxLine ? LineRead::kTooLong : LineRead::kLine;
  };
  std::vector<StepsPlace> places;
  std::optional<Session> session = ReadLines(nextLine, fileName, places, error);
  if (!session) return std::nullopt;
  // The steps keep the text they are read from again.
  const auto kept = std::make_shared<const std::string>(text);
  for (size_t i = 0; i < places.size(); ++i) {
    session->runs[i].steps =
        Script::FromLines(kept, places[i].begin, places[i].end, places[i].count, RecordedStepFault,
                          session->fileName);
  }
  return session;
}

std::optional<Session> ReadSessionFile(const std::filesystem::path& path, std::string& error,
                                       std::uintmax_t maxBytes) {
  const std::string name = Printable(path.string());
  const auto cannotRead = [&](int errnoValue) {
    error = "cannot read '" + name + "': " + std::strerror(errnoValue);
    return std::nullopt;
  };
  const auto tooLarge = [&] {
    error = "cannot read '" + name + "': larger than a recorded session can be";
    return std::nullopt;
  };
  // The one open of the file: everything the run takes from it is read through this descriptor.
  const int fd = OpenToRead(path);
  if (fd < 0) return cannotRead(errno);
  HostFileInfo info;
  if (!HostFileInfoOf(fd, info)) {
    const int failure = errno;
    CloseFile(fd);
    return cannotRead(failure);
  }
  const auto file = std::make_shared<const OpenFile>(fd, info.regular);
  if (info.regular && info.size > maxBytes) return tooLarge();
  // A regular file is read again at its offsets; any other kind only once, and kept.
  std::string kept;
  FileLines lines(file, 0, info.regular ? nullptr : &kept);
  std::string buffer;
  bool larger = false;
  const auto nextLine = [&](std::string_view& line, uint64_t& offset, bool& fed) {
    const bool got = lines.Next(buffer, offset);
    line = buffer;
    fed = lines.Fed();
    if (lines.TooLong()) return LineRead::kTooLong;
    if (!got) return LineRead::kEnd;
    // Bytes past the cap (a file that grows, a device without end) are no session's.
    larger = offset + buffer.size() > maxBytes;
    return larger ? LineRead::kEnd : LineRead::kLine;
  };
  std::vector<StepsPlace> places;
  std::optional<Session> session = ReadLines(nextLine, path.string(), places, error);
  if (larger) return tooLarge();
  if (lines.Failed()) {
    // The reason is the failed read's (a directory opens, and only its read says what it is).
    return cannotRead(lines.ReadErrno());
  }
  if (!session) return std::nullopt;
  session->file = info;
  const auto text = info.regular ? nullptr : std::make_shared<const std::string>(std::move(kept));
  for (size_t i = 0; i < places.size(); ++i) {
    const StepsPlace& place = places[i];
    session->runs[i].steps = info.regular
                                 ? Script::FromFileLines(file, place.begin, place.end, place.count,
                                                         RecordedStepFault, session->fileName)
                                 : Script::FromLines(text, place.begin, place.end, place.count,
                                                     RecordedStepFault, session->fileName);
  }
  return session;
}

std::string RecordedShotNameFault(std::string_view name) {
  // No directory part (so neither an absolute path nor ".."; a backslash or a drive's colon is
  // one on Windows), and no byte that would cut the name short where the system reads it.
  if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) {
    return "a recorded shot is a bare file name, without a directory";
  }
  // Nor a byte that a terminal would take for a command when the name is listed.
  if (HasControlBytes(name)) return "a recorded shot's file name has no control characters";
  return "";
}

std::optional<std::vector<const SessionRun*>> RunsOf(const Session& session,
                                                     std::string_view recorder,
                                                     const std::vector<std::string>& programs,
                                                     std::string& error) {
  if (session.program != recorder) {
    error = session.fileName + ":1: a session of " + PrintableStart(session.program) + ", not of " +
            std::string(recorder);
    return std::nullopt;
  }
  if (session.runs.empty()) {
    error = session.fileName + ":1: the session holds no run";
    return std::nullopt;
  }
  std::vector<const SessionRun*> runs;
  for (const SessionRun& run : session.runs) {
    const std::string where = session.fileName + ":" + std::to_string(run.line) + ": ";
    if (runs.size() == programs.size()) {
      error = where + "a run more than a session of " + std::string(recorder) + " holds";
      return std::nullopt;
    }
    const std::string& expected = programs[runs.size()];
    if (run.program != expected) {
      error = where + "a run of " + PrintableStart(run.program) + " where a session of " +
              std::string(recorder) + " has its run of " + expected;
      return std::nullopt;
    }
    runs.push_back(&run);
  }
  return runs;
}

const SessionRun* OwnRun(const Session& session, std::string_view program, std::string& error) {
  const std::optional<std::vector<const SessionRun*>> runs =
      RunsOf(session, program, {std::string(program)}, error);
  return runs ? runs->front() : nullptr;
}

std::string SessionFirstLine(std::string_view program, std::string_view version) {
  return std::string(kMagic) + " " + std::to_string(kSessionFormat) + " " + std::string(program) +
         " " + std::string(version);
}

std::string RunHeadLine(std::string_view program) {
  return "[" + std::string(program) + "]";
}

std::string ClockLine(pc::TimeNs timeOfDayNs) {
  return "--clock " + TimeOfDayText(timeOfDayNs);
}

std::string FpsLine(int fps) {
  return "--fps " + std::to_string(fps);
}

std::string WordsLine(const std::vector<std::string>& words) {
  std::string line = "--";
  for (const std::string& word : words) {
    line += ' ';
    line += word.empty() ? "\"\"" : EscapeBytes(word, PlainWordByte);
  }
  return line;
}

std::string TimeNoteLine(pc::TimeNs timeOfDayNs) {
  return "time:" + TimeOfDayText(timeOfDayNs);
}

std::string RunEndLine(int exitCode) {
  return std::string(kRunEndStart) + std::to_string(exitCode);
}

std::string TimeOfDayText(pc::TimeNs timeOfDayNs) {
  const pc::DosTime time =
      pc::DosTimeOf((timeOfDayNs % pc::kNsPerDay + pc::kNsPerDay) % pc::kNsPerDay);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds,
                time.hundredths);
  return text;
}

}  // namespace host
