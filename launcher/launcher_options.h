// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The launcher's command line: the host's options, which hold for both programs, with a script
// for each program (--cover-script, --walker-script) in place of --script, and the cover's two
// parameters. Everything is read and checked here, by the programs' own rules, before anything
// runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/script.h"

namespace zorbvelk {

struct LauncherOptions : host::Options {
  // The cover's command line: its time-out and its date word, taken by the cover as they are;
  // where the command line gives neither or only the time-out, the cover's issue words.
  std::vector<std::string> coverArgs;
  bool coverArgsGiven = false;  // on the command line (they win over a replay's)

  const std::optional<host::Script>& coverScript() const { return programScripts.at(0); }
  const std::optional<host::Script>& walkerScript() const { return programScripts.at(1); }
};

// Parses argv[1..]. On a fault returns nothing with error set to a one-line message (without
// the program name in front, with the hint to the help at its end). A script and --replay are
// not taken together: a replay's keys are its recording's.
std::optional<LauncherOptions> ParseLauncherOptions(const std::vector<std::string>& args,
                                                    std::string& error);

}  // namespace zorbvelk
