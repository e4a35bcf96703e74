// The one-line reasons the launcher gives when a program of the issue does not end normally.
#pragma once

#include <string>

namespace zorbvelk {

enum class Program { kCover, kWalker };

// The executable's name, "zvkcover" or "roamer".
const char* ExecutableName(Program program);

// How a child process ended.
struct ChildEnd {
  bool signalled = false;
  int code = 0;  // the exit code, or the signal number when signalled

  // The launcher's own exit code for it: the child's code, or 128 + the signal.
  int ExitCode() const { return signalled ? 128 + code : code; }
};

// "the cover ended with code 255 (closed or interrupted)", "the walker was stopped by
// signal 9 (Killed)" and the like. byScript: the program ran headless and the launcher was not
// asked to stop, so no window was closed and nothing interrupted it: its stop came from its
// script (the script's end, or a Ctrl+Break step).
std::string DescribeEnd(Program program, const ChildEnd& end, bool byScript = false);

// "asked to stop by signal 15 (Terminated)": the launcher's own stop between the programs.
std::string DescribeStop(int signal);

// What an exit code of the cover means, or empty for a code it is not known to return.
std::string CoverCodeMeaning(int code, bool byScript = false);

}  // namespace zorbvelk
