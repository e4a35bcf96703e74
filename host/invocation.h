// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The invocation of a program, which both programs' main and the launcher share: from the
// command line's options to the exit code. It describes each program's run (its script, clock
// and words, from the options and from a recording to replay), opens the window (none
// headless), the recording and the quit signals, hands the runner to the caller's running order,
// and says each fault in one line after the invocation's name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/run_description.h"
#include "host/runner.h"
#include "host/window.h"

namespace host {

using WindowOpener = std::unique_ptr<Frontend> (*)(const WindowOptions&, std::string&);

// Runs the described runs on runner, in the caller's order; returns the exit code.
using RunningOrder = std::function<int(Runner& runner, const std::vector<RunDescription>& runs)>;

struct InvocationSetup {
  std::string name;  // in its messages and its recording: "roamer", "zorbvelk"
  // The programs it may run, in their order, each with what its caller gives it: its program,
  // its script and its words (wordsGiven when the command line gave them). The invocation
  // describes the rest. A recording to replay holds a run of each, as far as it got: one
  // program's run alone, or several (one after another, each under its program's name) in a
  // recording of the launcher's; those after the last recorded one replay with no keys.
  std::vector<RunDescription> runs;
  RunningOrder order;  // unset: the one program's run, whose exit code is the invocation's
  // Where the invocation says its faults and notes, a line each (after the name, without the
  // line feed). Unset: the host's standard error. (No iostreams: the browser's module would
  // carry them for a few lines.)
  std::function<void(const std::string& line)> say = {};
  // Whether the host asks the running program to end. Unset: when SIGINT, SIGTERM or SIGHUP arrives
  // (quit_signals.h), which the invocation takes once the window is open.
  std::function<bool()> quitRequested = {};
};

// Runs the invocation of options (parsed by ParseOptions). Returns the exit code: the running
// order's, or 2 for a recording that cannot be replayed or made, or when no window opens.
int RunInvocation(const InvocationSetup& setup, const Options& options, WindowOpener openWindow);

// Writes text (--help's, --version's) to the host's standard output: 0, or 2 with a line on the
// host's standard error when it cannot be written whole (a full disk, a closed pipe).
int WriteToStandardOutput(const std::string& name, const std::string& text);

// Runs main and returns its exit code, or 70 with a line on the host's standard error when an
// exception leaves it: nothing may leave a main uncaught, so that the destructors restore the
// host (the window, the terminal) on the way out. Standard input, output and error that the
// process started without are the null device's first.
int GuardedMain(const std::string& name, const std::function<int()>& main);

}  // namespace host
