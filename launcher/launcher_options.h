// The launcher's command line: the window and clock options that hold for both programs, a
// script for each of them, and the cover's two parameters. Everything is read and checked here,
// by the programs' own rules, before anything runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/script.h"
#include "pc/dos.h"

namespace zorbvelk {

struct LauncherOptions {
  bool headless = false;
  std::optional<pc::Script> coverScript;
  std::optional<pc::Script> walkerScript;
  std::optional<pc::DosTime> clock;
  int fps = 70;
  bool fpsGiven = false;  // --fps was given (it wins over a replay's)
  int scale = 0;          // 0: the largest that fits
  bool fullscreen = false;
  std::optional<std::filesystem::path> record;  // --record FILE: both programs' runs into FILE
  std::optional<std::filesystem::path> replay;  // --replay FILE
  bool help = false;
  bool version = false;
  // The cover's command line: its time-out and its date word, taken by the cover as they are.
  std::vector<std::string> coverArgs{"15", "DECEMBER"};
  bool coverArgsGiven = false;  // on the command line (they win over a replay's)
};

// Parses argv[1..]. On a fault returns nothing with error set to a one-line message (without
// the program name in front, with the hint to the help at its end). A script and --replay are
// not taken together: a replay's keys are its recording's.
std::optional<LauncherOptions> ParseLauncherOptions(const std::vector<std::string>& args,
                                                    std::string& error);

}  // namespace zorbvelk
