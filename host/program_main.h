// The common main of both programs: the options, the help and version texts, the window, and
// the program's run on the runner (runner.h), whose exit code it returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/window.h"
#include "pc/pc.h"

namespace pc {

struct ProgramInfo {
  std::string name;        // "roamer"
  std::string summary;     // one line for --help
  std::string usageArgs;   // "[TIMEOUT [DATE]]" or ""
  std::string helpBody;    // keys, files, exit codes
  int closeExitCode = 0;   // exit code when the window is closed or the script runs out
  std::string title = {};  // the window's: "ZORB VELK #1 — walker" (empty: the name)
};

// The program: it runs on pc with its own command line (the words after the options).
using ProgramBody = std::function<void(Pc& pc, const std::vector<std::string>& args)>;
using WindowOpener = std::unique_ptr<Frontend> (*)(const WindowOptions&, std::string&);

// Runs the program; returns the process exit code.
int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body,
               WindowOpener openWindow);

}  // namespace pc
