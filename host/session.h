// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The session of a run, which both programs' main and the launcher share: from the command line's
// options to the exit code. It plans each program's run (its script, clock and words, from the
// options and from a recording to replay), opens the window (none headless), the recording and
// the quit signals, hands the runner to the caller's running order, and says each fault in one
// line after the session's name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/window.h"
#include "pc/program_spec.h"

namespace host {

using WindowOpener = std::unique_ptr<Frontend> (*)(const WindowOptions&, std::string&);

// One program of a session, with what the command line gives it.
struct SessionProgram {
  const pc::ProgramSpec* programSpec = nullptr;
  std::optional<Script> script;
  std::vector<std::string> words;  // its own command line
  bool wordsGiven = false;         // on the command line, where they win over a replay's
};

// A program's run as the session planned it.
struct PlannedRun {
  const pc::ProgramSpec* programSpec = nullptr;
  RunPlan plan;
};

// Runs the planned runs on runner, in the caller's order; returns the exit code.
using RunningOrder = std::function<int(Runner& runner, const std::vector<PlannedRun>& runs)>;

struct SessionSetup {
  std::string name;  // in its messages and its recording: "roamer", "zorbvelk"
  // The programs it may run, in their order. A recording to replay holds a run of each, as far
  // as it got: one program's run alone, or several (a section each) in a recording of the
  // launcher's; those after the last recorded one replay with no keys.
  std::vector<SessionProgram> programs;
  RunningOrder order;  // unset: the one program's run, whose exit code is the session's
  // Where the session says its faults and notes, a line each (after the name, without the line
  // feed). Unset: the host's standard error. (No iostreams: the browser's module would carry
  // them for a few lines.)
  std::function<void(const std::string& line)> say = {};
  // Whether the host asks the running program to end. Unset: when SIGINT, SIGTERM or SIGHUP arrives
  // (quit_signals.h), which the session takes once the window is open.
  std::function<bool()> quitRequested = {};
};

// Runs the session of options (parsed by ParseOptions). Returns the exit code: the running
// order's, or 2 for a recording that cannot be replayed or made, or when no window opens.
int RunSession(const SessionSetup& setup, const Options& options, WindowOpener openWindow);

// Writes text (--help's, --version's) to the host's standard output: 0, or 2 with a line on the
// host's standard error when it cannot be written whole (a full disk, a closed pipe).
int WriteToStandardOutput(const std::string& name, const std::string& text);

// Runs main and returns its exit code, or 70 with a line on the host's standard error when an
// exception leaves it: nothing may leave a main uncaught, so that the destructors restore the
// host (the window, the terminal) on the way out. Standard input, output and error that the
// process started without are the null device's first.
int GuardedMain(const std::string& name, const std::function<int()>& main);

}  // namespace host
