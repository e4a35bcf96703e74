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

#include "platform/keyboard.h"

namespace pc {

struct ScriptStep {
  enum class Kind { kKey, kWait, kShot };
  Kind kind = Kind::kKey;
  std::string text;                // the step as written, for messages
  KeyStroke key{};                 // kKey: what the US keyboard delivers
  int64_t waitNs = 0;              // kWait
  std::filesystem::path shotPath;  // kShot: .png or .txt
};

using Script = std::vector<ScriptStep>;

// Text from the command line as it may appear inside a one-line message: bytes outside
// printable ASCII as \xNN.
std::string Printable(std::string_view text);

// Parses a comma-separated script. On a malformed step returns nothing and sets error to a
// one-line message that names the step.
std::optional<Script> ParseScript(std::string_view text, std::string& error);

// Keeps the place in the script between idle points.
class ScriptRunner {
 public:
  // What the machine should do with the steps taken at one idle point.
  struct Actions {
    std::vector<KeyStroke> keys;  // at most one
    std::vector<std::filesystem::path> shots;
    bool exhausted = false;  // no step was left at this idle point
  };

  explicit ScriptRunner(Script script) : steps_(std::move(script)) {}

  // Called at each idle point with the clock's time: finishes a running wait when its time has
  // come, then takes the steps up to and including the first key or wait step. Shots are
  // returned in order; the machine writes them before it types the key.
  Actions AtIdlePoint(int64_t nowNs);

 private:
  Script steps_;
  size_t next_ = 0;
  std::optional<int64_t> waitUntil_;
};

}  // namespace pc
