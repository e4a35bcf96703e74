// The launcher's command line: the window options it hands on to both programs, a script for
// each of them, and the cover's two parameters.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorbvelk {

struct LauncherOptions {
  bool headless = false;
  std::optional<std::string> coverScript;
  std::optional<std::string> walkerScript;
  std::optional<std::string> clock;  // HH:MM:SS, checked
  std::optional<std::string> fps;    // 1 to 1000, checked
  std::optional<std::string> scale;  // 1 to 16, checked
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  std::string timeout = "15";
  std::string date = "DECEMBER";
};

// Parses argv[1..]. On a fault returns nothing with error set to a one-line message (without
// the program name in front).
std::optional<LauncherOptions> ParseLauncherOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// The arguments (after the program name) of each of the two programs.
std::vector<std::string> CoverArguments(const LauncherOptions& options);
std::vector<std::string> WalkerArguments(const LauncherOptions& options);

}  // namespace zorbvelk
