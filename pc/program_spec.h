// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What a program says of itself to whatever runs it: its name, the title of its window, the exit
// code with which it ends when it is closed, the texts of its --help, and its code. Each program
// library exports its own (cover::ThisProgram(), walker::ThisProgram()); its main, the launcher,
// the browser module and the tests all start the program from it, so these facts are written once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pc {

class Pc;

struct ProgramSpec {
  std::string name;       // "roamer": in messages, shot names and recordings
  std::string title;      // the window's: "ZORB VELK #1 — walker" (empty: the name)
  int closeExitCode = 0;  // when the window is closed, the host asks it to end or its script ends
  std::string summary;    // one line for --help
  std::string usage;      // its own words in --help's usage line: "[TIMEOUT [DATE]]" or ""
  std::string help;       // --help's last part: keys, files, exit codes
  // The words that the issue starts it with where its reader gives none: the cover's time-out
  // and date. (Started alone, a program gets only the words of its command line.)
  std::vector<std::string> issueWords;
  // The program, from its start to its end, on pc with its own command line (the words after
  // the options).
  std::function<void(Pc& pc, const std::vector<std::string>& words)> body;
};

}  // namespace pc
