// Helpers of the process-level tests: running a program with its own working directory and
// environment while its output goes to files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace zvtest {

using pc::test::PngSize;
using pc::test::ReadFile;
using pc::test::TempDir;

struct ProcessResult {
  bool signalled = false;
  int code = -1;  // the exit code, or the signal
  std::string out;
  std::string err;
};

struct ProcessSpec {
  std::vector<std::string> argv;  // argv[0] is the program to run
  std::filesystem::path workingDir;
  std::map<std::string, std::optional<std::string>> env;  // set, or removed when empty
};

// A started process; Wait collects it and its output.
class Process {
 public:
  explicit Process(const ProcessSpec& spec);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  pid_t pid() const { return pid_; }
  ProcessResult Wait();

 private:
  TempDir outputDir_;
  pid_t pid_ = -1;
};

ProcessResult Run(const ProcessSpec& spec);

void CopyExecutable(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zvtest
