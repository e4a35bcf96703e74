// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The headless PC that the areas build their fixtures on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/machine.h"
#include "host/script.h"

namespace test {

// The script of a test's text; throws, naming the fault, when the text is not a script.
inline host::Script ParsedScript(std::string_view text) {
  std::string error;
  std::optional<host::Script> script = host::ParseScript(text, error);
  if (!script)
    throw std::invalid_argument("bad test script \"" + std::string(text) + "\": " + error);
  return *script;
}

// A program's PC with its keyboard and screen the console, as a user at the PC has them, and
// the script of the text (none when it is empty).
inline host::RunDescription ConsoleConfig(std::string programName, std::string_view script = {}) {
  host::RunDescription config;
  config.program.name = std::move(programName);
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = true;
  if (!script.empty()) config.script = ParsedScript(script);
  return config;
}

// A headless PC on the simulated clock.
inline std::unique_ptr<host::Machine> HeadlessMachine(host::RunDescription config,
                                                      const host::ClockSettings& clock = {}) {
  config.clock = clock;
  return std::make_unique<host::Machine>(std::move(config));
}

}  // namespace test
