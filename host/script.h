// The script of a scripted run: steps read from `--script`, and the runner that takes them at
// the program's idle points (see the run contract).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace pc {

struct ScriptStep {
  // kTime is a recorded session's note of the time of day, not a step of --script.
  enum class Kind { kKey, kWait, kShot, kFrames, kClose, kTime };
  Kind kind = Kind::kKey;
  std::string text;                // the step as written, for messages
  KeyStroke key{};                 // kKey: what the US keyboard delivers
  TimeNs waitNs = 0;               // kWait
  std::filesystem::path shotPath;  // kShot: .png or .txt
  int64_t frames = 0;              // kFrames
  TimeNs timeOfDayNs = 0;          // kTime: since midnight
};

using Script = std::vector<ScriptStep>;

// Text in plain ASCII: each byte that keep accepts as it is, a backslash that keep refuses as
// \\, and any other byte as \x and two upper-case hex digits. Messages and recorded sessions
// write outside text with it, so that no byte of it can break their lines.
std::string EscapeBytes(std::string_view text, bool (*keep)(unsigned char));
// Text from the command line as it may appear inside a one-line message: bytes outside
// printable ASCII as \xNN.
std::string Printable(std::string_view text);

// Parses a comma-separated script. On a malformed step returns nothing and sets error to a
// one-line message that names the step.
std::optional<Script> ParseScript(std::string_view text, std::string& error);
// Parses one step of a script (no time notes); false with reason set when it is malformed.
bool ParseScriptStep(std::string_view text, ScriptStep& step, std::string& reason);

// Keeps the place in the script between idle points.
class ScriptRunner {
 public:
  // What the machine should do with the steps taken at one idle point.
  struct Actions {
    std::vector<KeyStroke> keys;  // one, or several joined by frames:0
    std::vector<std::filesystem::path> shots;
    std::optional<TimeNs> timeOfDayNs;  // the last time note taken
    bool close = false;                 // a close step: the run ends as closed
    bool exhausted = false;             // no step was left at this idle point
  };

  explicit ScriptRunner(Script script) : steps_(std::move(script)) {}

  // Called at each idle point with the clock's time: finishes a running wait when its time has
  // come, or counts down the idle points of a frames step, then takes the steps up to and
  // including the first key, wait, frames (of one idle point or more) or close step. A frames
  // step right after a key is taken with it, and frames:0 goes on at once. Shots are returned
  // in order; the machine writes them before it types the keys.
  Actions AtIdlePoint(TimeNs nowNs);

 private:
  Script steps_;
  size_t next_ = 0;
  std::optional<TimeNs> waitUntil_;
  int64_t framesLeft_ = 0;
};

}  // namespace pc
