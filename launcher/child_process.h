// Running the programs of the issue as child processes: finding them, starting them, waiting
// for them, and passing on the signals that ask the launcher to stop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/exit_reasons.h"

namespace zorbvelk {

// Looks for an executable beside the launcher's own executable first, then on PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// While one exists, SIGINT and SIGTERM sent to the launcher are passed on to the running child
// (which then ends as when its window is closed) and remembered, so that no further program is
// started. Only one may exist at a time.
class ChildRunner {
 public:
  ChildRunner();
  ~ChildRunner();
  ChildRunner(const ChildRunner&) = delete;
  ChildRunner& operator=(const ChildRunner&) = delete;

  // Starts the program with the arguments and waits for its end. Nothing, with error set, when
  // it cannot be started.
  std::optional<ChildEnd> Run(const std::filesystem::path& program,
                              const std::vector<std::string>& args, std::string& error);

  // The SIGINT or SIGTERM received so far, or 0.
  int StopSignal() const;
};

}  // namespace zorbvelk
