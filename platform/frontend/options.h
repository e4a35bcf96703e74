// The options both programs take before their own command line (see the run contract).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/frontend/script.h"

namespace pc {

struct Options {
  bool headless = false;
  bool hasScript = false;
  Script script;
  std::optional<DosTime> clock;
  int fps = 70;
  int scale = 0;  // 0: the largest that fits
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> programArgs;  // everything after the options
};

// Parses argv[1..]; on a fault returns nothing with error set to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace pc
