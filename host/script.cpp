#include "host/script.h"

#include <cstdio>
#include <utility>

#include "host/key_names.h"

namespace pc {
namespace {

// Longer waits than this are taken for a typing error, not a plan.
constexpr int64_t kMaxWaitSeconds = 1000000;
// A thousand seconds' worth of idle points at the highest frame rate.
constexpr int64_t kMaxFrames = kMaxWaitSeconds * 1000;
constexpr int64_t kNsPerSecond = 1000000000;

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
std::optional<TimeNs> ParseSeconds(std::string_view text, std::string& reason) {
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
  int64_t scale = kNsPerSecond;
  for (char c : fraction) {
    scale /= 10;
    if (scale == 0) break;
    ns += (c - '0') * scale;
  }
  const int64_t total = seconds * kNsPerSecond + ns;
  if (total > kMaxWaitSeconds * kNsPerSecond) {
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
    const std::optional<TimeNs> ns = ParseSeconds(text.substr(5), reason);
    if (!ns) return false;
    step.kind = ScriptStep::Kind::kWait;
    step.waitNs = *ns;
    return true;
  }
  if (StartsWith(text, "shot:")) {
    const std::string_view file = text.substr(5);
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
    step.shotPath = std::filesystem::path(std::string(file));
    return true;
  }
  const std::optional<KeyStroke> key = KeyStrokeForName(text);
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

std::optional<Script> ParseScript(std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "the script is empty";
    return std::nullopt;
  }
  Script script;
  size_t pos = 0;
  for (int number = 1;; ++number) {
    // "char:," is the comma key: after "char:" the next character belongs to the step, and
    // only a later comma separates.
    const std::string_view rest = text.substr(pos);
    size_t end = StartsWith(rest, "char:") && rest.size() > 5 ? text.find(',', pos + 6)
                                                              : text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view stepText = text.substr(pos, end - pos);
    ScriptStep step;
    std::string reason;
    if (!ParseScriptStep(stepText, step, reason)) {
      error = "bad script step '" + Printable(stepText) + "' (step " + std::to_string(number) +
              "): " + reason;
      return std::nullopt;
    }
    script.push_back(std::move(step));
    if (end == text.size()) break;
    pos = end + 1;
  }
  return script;
}

ScriptRunner::Actions ScriptRunner::AtIdlePoint(TimeNs nowNs) {
  Actions actions;
  if (waitUntil_) {
    if (nowNs < *waitUntil_) return actions;
    waitUntil_.reset();
  }
  if (framesLeft_ > 0 && --framesLeft_ > 0) return actions;
  if (next_ >= steps_.size()) {
    actions.exhausted = true;
    return actions;
  }
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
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
        if (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::kFrames) break;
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

}  // namespace pc
