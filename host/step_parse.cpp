// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/step_parse.h"

#include <cstdint>
#include <optional>

#include "host/key_names.h"
#include "host/options.h"

namespace host {
namespace {

// Longer waits than this are taken for a typing error, not a plan.
constexpr int64_t kMaxWaitSeconds = 1000000;
// A thousand seconds' worth of idle points at the highest frame rate.
constexpr int64_t kMaxFrames = kMaxWaitSeconds * 1000;

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value of decimal digits; nothing when it is more than limit.
std::optional<int64_t> DigitsValue(std::string_view digits, int64_t limit) {
  int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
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
  if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) {
    reason = "the wait is not a decimal number of seconds";
    return std::nullopt;
  }
  const std::string tooLong =
      "the wait is longer than " + std::to_string(kMaxWaitSeconds) + " seconds";
  const std::optional<int64_t> seconds = DigitsValue(whole, kMaxWaitSeconds);
  if (!seconds) {
    reason = tooLong;
    return std::nullopt;
  }
  int64_t ns = 0;
  int64_t scale = pc::kNsPerSecond;
  for (const char c : fraction) {
    scale /= 10;
    if (scale == 0) break;
    ns += (c - '0') * scale;
  }
  const int64_t total = *seconds * pc::kNsPerSecond + ns;
  if (total > kMaxWaitSeconds * pc::kNsPerSecond) {
    reason = tooLong;
    return std::nullopt;
  }
  return total;
}

// N: a plain decimal number of idle points.
std::optional<int64_t> ParseFrames(std::string_view text, std::string& reason) {
  if (text.empty() || !AllDigits(text)) {
    reason = "frames takes a whole number of idle points";
    return std::nullopt;
  }
  const std::optional<int64_t> frames = DigitsValue(text, kMaxFrames);
  if (!frames) reason = "more than " + std::to_string(kMaxFrames) + " frames";
  return frames;
}

// Where the comma-separated step that starts at pos ends: at the next comma or the end of text.
// "char:," is the comma key: after "char:" the next character belongs to the step, and only a
// later comma separates.
size_t StepEnd(std::string_view text, size_t pos) {
  const std::string_view rest = text.substr(pos);
  const size_t end =
      rest.starts_with("char:") && rest.size() > 5 ? text.find(',', pos + 6) : text.find(',', pos);
  return end == std::string_view::npos ? text.size() : end;
}

// A shot's step and a key's, each read by a function of its own that is never inlined: the
// page's engine compiles a function whole at its first call, and a script of waits, the page's
// common one, needs neither.
[[gnu::noinline]] bool ParseShotStep(std::string_view file, ScriptStep& step, std::string& reason);
[[gnu::noinline]] bool ParseKeyStep(std::string_view text, ScriptStep& step, std::string& reason);

// One step of a script (no time notes); false with reason set when it is malformed.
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
  if (text.starts_with("frames:")) {
    const std::optional<int64_t> frames = ParseFrames(text.substr(7), reason);
    if (!frames) return false;
    step.kind = ScriptStep::Kind::kFrames;
    step.frames = *frames;
    return true;
  }
  if (text.starts_with("wait:")) {
    const std::optional<pc::TimeNs> ns = ParseSeconds(text.substr(5), reason);
    if (!ns) return false;
    step.kind = ScriptStep::Kind::kWait;
    step.waitNs = *ns;
    return true;
  }
  if (text.starts_with("shot:")) return ParseShotStep(text.substr(5), step, reason);
  return ParseKeyStep(text, step, reason);
}

bool ParseShotStep(std::string_view file, ScriptStep& step, std::string& reason) {
  if (file.empty()) {
    reason = "a shot needs a file name";
    return false;
  }
  const size_t slash = file.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  if (!(base.ends_with(".png") || base.ends_with(".txt")) || base.size() <= 4) {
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
    if (text.starts_with("char:")) {
      reason = "char: takes one printable character";
    } else if (text.starts_with("key:")) {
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

bool ParseCommaStep(std::string_view text, size_t& pos, ScriptStep& step, std::string& reason) {
  const size_t start = pos;
  const size_t end = StepEnd(text, start);
  pos = end + 1;
  return ParseScriptStep(text.substr(start, end - start), step, reason);
}

bool ParseStepLine(std::string_view line, ScriptStep& step, std::string& reason) {
  if (!line.starts_with("time:")) return ParseScriptStep(line, step, reason);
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

}  // namespace host
