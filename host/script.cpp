// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/key_names.h"
#include "host/options.h"
#include "host/os/os.h"

namespace host {
namespace {

// Longer waits than this are taken for a typing error, not a plan.
constexpr int64_t kMaxWaitSeconds = 1000000;
// A thousand seconds' worth of idle points at the highest frame rate.
constexpr int64_t kMaxFrames = kMaxWaitSeconds * 1000;
// What FileLines reads at a time.
constexpr size_t kFileChunk = 16384;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "S" or "S.F": seconds with an optional fraction, to whole nanoseconds (digits past the ninth
// of the fraction are dropped). Sets reason and returns nothing when the text is not that.
std::optional<pc::TimeNs> ParseSeconds(std::string_view text, std::string& reason) {
  if (text.empty()) {
    reason = "wait needs a number of seconds";
    return std::nullopt;
  }
  if (text[0] == '-') {
    reason = "the wait must not be negative";
    return std::nullopt;
  }
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  bool digitsOnly = !(whole.empty() && fraction.empty());
  for (char c : whole) digitsOnly = digitsOnly && IsDigit(c);
  for (char c : fraction) digitsOnly = digitsOnly && IsDigit(c);
  if (!digitsOnly) {
    reason = "the wait is not a decimal number of seconds";
    return std::nullopt;
  }
  int64_t seconds = 0;
  for (char c : whole) {
    seconds = seconds * 10 + (c - '0');
    if (seconds > kMaxWaitSeconds) {
      reason = "the wait is longer than " + std::to_string(kMaxWaitSeconds) + " seconds";
      return std::nullopt;
    }
  }
  int64_t ns = 0;
  int64_t scale = pc::kNsPerSecond;
  for (char c : fraction) {
    scale /= 10;
    if (scale == 0) break;
    ns += (c - '0') * scale;
  }
  const int64_t total = seconds * pc::kNsPerSecond + ns;
  if (total > kMaxWaitSeconds * pc::kNsPerSecond) {
    reason = "the wait is longer than " + std::to_string(kMaxWaitSeconds) + " seconds";
    return std::nullopt;
  }
  return total;
}

// N: a plain decimal number of idle points.
std::optional<int64_t> ParseFrames(std::string_view text, std::string& reason) {
  bool digitsOnly = !text.empty();
  for (char c : text) digitsOnly = digitsOnly && IsDigit(c);
  if (!digitsOnly) {
    reason = "frames takes a whole number of idle points";
    return std::nullopt;
  }
  int64_t frames = 0;
  for (char c : text) {
    frames = frames * 10 + (c - '0');
    if (frames > kMaxFrames) {
      reason = "more than " + std::to_string(kMaxFrames) + " frames";
      return std::nullopt;
    }
  }
  return frames;
}

// Where the comma-separated step that starts at pos ends: at the next comma or the end of text.
// "char:," is the comma key: after "char:" the next character belongs to the step, and only a
// later comma separates.
size_t StepEnd(std::string_view text, size_t pos) {
  const std::string_view rest = text.substr(pos);
  const size_t end =
      StartsWith(rest, "char:") && rest.size() > 5 ? text.find(',', pos + 6) : text.find(',', pos);
  return end == std::string_view::npos ? text.size() : end;
}

// A shot's step and a key's, each read by a function of its own that is never inlined: the
// page's engine compiles a function whole at its first call, and a script of waits, the page's
// common one, needs neither.
[[gnu::noinline]] bool ParseShotStep(std::string_view file, ScriptStep& step, std::string& reason);
[[gnu::noinline]] bool ParseKeyStep(std::string_view text, ScriptStep& step, std::string& reason);
}  // namespace

bool ParseScriptStep(std::string_view text, ScriptStep& step, std::string& reason) {
  step.text = std::string(text);
  if (text.empty()) {
    reason = "empty step";
    return false;
  }
  if (text == "close") {
    step.kind = ScriptStep::Kind::kClose;
    return true;
  }
  if (StartsWith(text, "frames:")) {
    const std::optional<int64_t> frames = ParseFrames(text.substr(7), reason);
    if (!frames) return false;
    step.kind = ScriptStep::Kind::kFrames;
    step.frames = *frames;
    return true;
  }
  if (StartsWith(text, "wait:")) {
    const std::optional<pc::TimeNs> ns = ParseSeconds(text.substr(5), reason);
    if (!ns) return false;
    step.kind = ScriptStep::Kind::kWait;
    step.waitNs = *ns;
    return true;
  }
  if (StartsWith(text, "shot:")) return ParseShotStep(text.substr(5), step, reason);
  return ParseKeyStep(text, step, reason);
}

namespace {

bool ParseShotStep(std::string_view file, ScriptStep& step, std::string& reason) {
  if (file.empty()) {
    reason = "a shot needs a file name";
    return false;
  }
  const size_t slash = file.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  if (!(EndsWith(base, ".png") || EndsWith(base, ".txt")) || base.size() <= 4) {
    reason = "a shot's file name must end in .png or .txt";
    return false;
  }
  step.kind = ScriptStep::Kind::kShot;
  step.shotPath = std::string(file);
  return true;
}

bool ParseKeyStep(std::string_view text, ScriptStep& step, std::string& reason) {
  const std::optional<pc::KeyStroke> key = KeyStrokeForName(text);
  if (!key) {
    if (StartsWith(text, "char:")) {
      reason = "char: takes one printable character";
    } else if (StartsWith(text, "key:")) {
      reason = "key: takes four hex digits, not 0000";
    } else {
      reason = "unknown key name";
    }
    return false;
  }
  step.kind = ScriptStep::Kind::kKey;
  step.key = *key;
  return true;
}

}  // namespace

std::string EscapeBytes(std::string_view text, bool (*keep)(unsigned char)) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      out += c;
    } else if (byte == '\\') {
      out += "\\\\";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

std::string Printable(std::string_view text) {
  return EscapeBytes(text, [](unsigned char byte) { return byte >= 32 && byte < 127; });
}

std::string PrintableStart(std::string_view text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return Printable(text);
  std::string count = std::to_string(text.size());
  for (size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  return Printable(text.substr(0, kShown)) + "\u2026 (" + count + " bytes)";
}

std::optional<Script> ParseScript(std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "the script is empty";
    return std::nullopt;
  }
  size_t count = 0;
  size_t pos = 0;
  for (int number = 1;; ++number) {
    const size_t end = StepEnd(text, pos);
    const std::string_view stepText = text.substr(pos, end - pos);
    ScriptStep step;
    std::string reason;
    if (!ParseScriptStep(stepText, step, reason)) {
      error = "bad script step '" + Printable(stepText) + "' (step " + std::to_string(number) +
              "): " + reason;
      return std::nullopt;
    }
    ++count;
    if (end == text.size()) break;
    pos = end + 1;
  }
  return Script::FromCommas(std::string(text), count);
}

bool ParseStepLine(std::string_view line, ScriptStep& step, std::string& reason) {
  if (!StartsWith(line, "time:")) return ParseScriptStep(line, step, reason);
  const std::optional<pc::DosTime> time = ParseTimeOfDay(line.substr(5));
  if (!time) {
    reason = "expected time:HH:MM:SS.hh";
    return false;
  }
  step.kind = ScriptStep::Kind::kTime;
  step.text = std::string(line);
  step.timeOfDayNs = pc::TimeOfDayNsOf(*time);
  return true;
}

OpenFile::~OpenFile() {
  CloseFile(fd_);
}

FileLines::FileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, std::string* keep)
    : file_(std::move(file)), keep_(keep), offset_(begin), readOffset_(begin) {}

bool FileLines::Fill() {
  buffer_.resize(kFileChunk);
  const int64_t n = file_->regular()
                        ? ReadFileAt(file_->fd(), readOffset_, buffer_.data(), kFileChunk)
                        : ReadFromFile(file_->fd(), buffer_.data(), kFileChunk);
  buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
  pos_ = 0;
  if (n <= 0) {
    readErrno_ = n < 0 ? errno : 0;
    failed_ = n < 0;
    return false;
  }
  readOffset_ += static_cast<uint64_t>(n);
  if (keep_ != nullptr) keep_->append(buffer_);
  return true;
}

bool FileLines::Next(std::string& line, uint64_t& offset) {
  line.clear();
  offset = offset_;
  fed_ = false;
  if (!file_ || failed_ || tooLong_) return false;
  bool any = false;
  for (;;) {
    if (pos_ == buffer_.size() && !Fill()) return any && !failed_;
    any = true;
    const size_t feed = buffer_.find('\n', pos_);
    const size_t stop = feed == std::string::npos ? buffer_.size() : feed;
    if (line.size() + (stop - pos_) > kMaxLine) {
      line.append(buffer_, pos_, kMaxLine + 1 - line.size());
      tooLong_ = true;
      return false;
    }
    line.append(buffer_, pos_, stop - pos_);
    offset_ += stop - pos_;
    pos_ = stop;
    if (feed != std::string::npos) {
      ++pos_;
      ++offset_;
      fed_ = true;
      return true;
    }
  }
}

Script Script::FromCommas(std::string text, size_t count) {
  Script script;
  script.form_ = Form::kCommas;
  script.end_ = text.size();
  script.text_ = std::make_shared<const std::string>(std::move(text));
  script.count_ = count;
  return script;
}

Script Script::FromLines(std::shared_ptr<const std::string> text, uint64_t begin, uint64_t end,
                         size_t count, StepCheck check, std::string source) {
  Script script;
  script.form_ = Form::kLines;
  script.text_ = std::move(text);
  script.begin_ = begin;
  script.end_ = end;
  script.count_ = count;
  script.check_ = check;
  script.source_ = std::move(source);
  return script;
}

Script Script::FromFileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, uint64_t end,
                             size_t count, StepCheck check, std::string source) {
  Script script;
  script.form_ = Form::kFileLines;
  script.file_ = std::move(file);
  script.begin_ = begin;
  script.end_ = end;
  script.count_ = count;
  script.check_ = check;
  script.source_ = std::move(source);
  return script;
}

ScriptStep Script::operator[](size_t i) const {
  Reader reader(*this);
  ScriptStep step;
  for (size_t n = 0; n <= i; ++n) {
    if (!reader.Next(step)) return ScriptStep{};
  }
  return step;
}

Script::Iterator::Iterator(const Script* script) {
  if (script == nullptr) return;
  reader_ = std::make_unique<Reader>(*script);
  ++*this;
}

Script::Iterator::Iterator(Iterator&&) noexcept = default;
Script::Iterator& Script::Iterator::operator=(Iterator&&) noexcept = default;
Script::Iterator::~Iterator() = default;

Script::Iterator& Script::Iterator::operator++() {
  if (reader_ && !reader_->Next(step_)) reader_.reset();
  return *this;
}

Script::Reader::Reader(const Script& script) : script_(script), pos_(script.begin_) {}

bool Script::Reader::Next(ScriptStep& step) {
  if (taken_ >= script_.count_) return false;
  step = ScriptStep{};
  std::string reason;
  if (script_.form_ == Form::kCommas) {
    const std::string_view text = *script_.text_;
    const auto pos = static_cast<size_t>(pos_);
    const size_t end = StepEnd(text, pos);
    pos_ = end + 1;
    ++taken_;
    if (ParseScriptStep(text.substr(pos, end - pos), step, reason)) return true;
    taken_ = script_.count_;
    return false;
  }
  // A step a line; blank lines and notes that start with '#' are left out. The step is checked
  // again here, where it is taken: the file may have changed since it was read whole.
  std::string_view line;
  while (NextLine(line)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (!ParseStepLine(line, step, reason)) {
      Fail("bad step '" + PrintableStart(line) + "': " + reason);
      return false;
    }
    if (script_.check_ != nullptr) {
      reason = script_.check_(step);
      if (!reason.empty()) {
        Fail("bad step '" + PrintableStart(line) + "': " + reason);
        return false;
      }
    }
    ++taken_;
    return true;
  }
  if (fault_.empty()) Fail("its steps end before the last one that was read");
  return false;
}

void Script::Reader::Fail(const std::string& why) {
  taken_ = script_.count_;
  if (fault_.empty()) {
    fault_ = script_.source_ + ": the recording changed after it was read: " + why;
  }
}

bool Script::Reader::NextLine(std::string_view& line) {
  if (script_.form_ == Form::kFileLines) {
    if (!file_) file_ = std::make_unique<FileLines>(script_.file_, script_.begin_);
    uint64_t offset = 0;
    if (pos_ >= script_.end_) return false;
    if (!file_->Next(line_, offset)) {
      if (file_->Failed()) Fail(std::string("a read failed: ") + std::strerror(file_->ReadErrno()));
      if (file_->TooLong()) Fail("a line is longer than any of a recorded session");
      return false;
    }
    // The lines end where they ended when the file was read whole.
    if (offset + line_.size() + 1 > script_.end_) {
      Fail("its steps no longer end where they did");
      return false;
    }
    pos_ = offset + line_.size() + 1;
    line = line_;
    return true;
  }
  const std::string_view text = *script_.text_;
  if (pos_ >= script_.end_) return false;
  const auto pos = static_cast<size_t>(pos_);
  size_t feed = text.find('\n', pos);
  if (feed == std::string_view::npos || feed > script_.end_) {
    feed = static_cast<size_t>(script_.end_);
  }
  line = text.substr(pos, feed - pos);
  pos_ = feed + 1;
  return true;
}

bool ScriptRunner::Advance() {
  ScriptStep step;
  if (!steps_.Next(step)) {
    next_.reset();
    fault_ = steps_.Fault();
    return false;
  }
  next_ = std::move(step);
  return true;
}

ScriptRunner::Actions ScriptRunner::AtIdlePoint(pc::TimeNs nowNs) {
  Actions actions = TakeSteps(nowNs);
  // A step that no longer reads as it was checked ends the run at the idle point that read it.
  actions.fault = fault_;
  return actions;
}

ScriptRunner::Actions ScriptRunner::TakeSteps(pc::TimeNs nowNs) {
  Actions actions;
  if (waitUntil_) {
    if (nowNs < *waitUntil_) return actions;
    waitUntil_.reset();
  }
  if (framesLeft_ > 0 && --framesLeft_ > 0) return actions;
  if (!started_) {
    started_ = true;
    Advance();
  }
  if (!next_) {
    actions.exhausted = true;
    return actions;
  }
  while (next_) {
    const ScriptStep step = std::move(*next_);
    Advance();
    switch (step.kind) {
      case ScriptStep::Kind::kShot:
        actions.shots.push_back(step.shotPath);
        break;
      case ScriptStep::Kind::kTime:
        actions.timeOfDayNs = step.timeOfDayNs;
        break;
      case ScriptStep::Kind::kKey:
        actions.keys.push_back(step.key);
        // A frames step right after the key counts from the key's idle point.
        if (next_ && next_->kind == ScriptStep::Kind::kFrames) break;
        return actions;
      case ScriptStep::Kind::kFrames:
        if (step.frames == 0) break;
        framesLeft_ = step.frames;
        return actions;
      case ScriptStep::Kind::kWait:
        waitUntil_ = nowNs + step.waitNs;
        return actions;
      case ScriptStep::Kind::kClose:
        actions.close = true;
        return actions;
    }
  }
  return actions;
}

}  // namespace host
