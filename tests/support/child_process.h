// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Running a program as a child process, as a user or a harness outside the project runs it:
// its own arguments, working directory and environment, standard input from /dev/null (or
// given bytes, or a descriptor), standard output and error caught in files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test {

struct ProcessLaunch {
  std::vector<std::string> argv;     // argv[0] is the program to run, by its path
  std::filesystem::path workingDir;  // empty: this process's
  std::map<std::string, std::optional<std::string>> env;  // set, or removed when empty
  // Standard input: these bytes through a pipe that then ends (at most what a pipe holds,
  // 64 KiB); else the descriptor stdinFd (left open here); else /dev/null.
  std::optional<std::string> input;
  int stdinFd = -1;
  // Standard output to /dev/null, a character device (which a DOS program takes for the
  // console), instead of a file; out is then empty.
  bool discardOut = false;
};

struct ProcessResult {
  bool signalled = false;
  int code = -1;  // the exit code, or the signal
  std::string out;
  std::string err;
  // As a shell reports it: the exit code, or 128 plus the signal; -1 when it was lost.
  int Status() const { return signalled ? 128 + code : code; }
};

// A started process; Wait collects it and its output. One not waited for is killed at the end.
class Process {
 public:
  explicit Process(const ProcessLaunch& launch);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  pid_t pid() const { return pid_; }
  // What it has written to standard error so far.
  std::string ErrSoFar() const;
  ProcessResult Wait();

 private:
  TempDir outputDir_;
  bool discardOut_ = false;
  pid_t pid_ = -1;
};

ProcessResult Run(const ProcessLaunch& launch);

// A copy of an executable that its owner may run.
void CopyExecutable(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace test
