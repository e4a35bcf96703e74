// The issue as its readers met it: the cover, and when it ends normally, the walker, each in
// its own process.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "launcher/child_process.h"
#include "launcher/exit_reasons.h"
#include "launcher/launcher_options.h"

namespace zorbvelk {

class Launcher {
 public:
  Launcher(LauncherOptions options, std::ostream& errors)
      : options_(std::move(options)), errors_(errors) {}

  // Runs the sequence; returns the launcher's exit code.
  int Run();

 private:
  // Runs one program to its end. When it cannot be found or started, reports why and returns
  // nothing, with the launcher's exit code in failureCode.
  std::optional<ChildEnd> RunProgram(Program program, const std::vector<std::string>& args,
                                     int& failureCode);

  LauncherOptions options_;
  std::ostream& errors_;
  ChildRunner runner_;
};

}  // namespace zorbvelk
