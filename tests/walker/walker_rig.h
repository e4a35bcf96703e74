// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A fresh headless PC for one walker test: simulated clock, standard handles chosen by the
// test, standard output and error caught in temporary files, and the frames the display got.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/machine.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/program_end.h"
#include "walker/walker.h"

namespace walker::test {

struct RigOptions {
  bool stdinIsConsole = true;
  bool stdoutIsConsole = false;  // the report lands in Stdout() and no key is awaited
  int stdinFd = -1;              // with stdinIsConsole false: where the bytes come from
  std::optional<std::string> script;
};

// Keyboard and screen both the console: the report goes on the screen and awaits a key.
inline RigOptions AtTheConsole(std::optional<std::string> script = std::nullopt) {
  RigOptions o;
  o.stdoutIsConsole = true;
  o.script = std::move(script);
  return o;
}

// Standard input from fd (a pipe), standard output the console.
inline RigOptions InputFrom(int fd) {
  RigOptions o;
  o.stdinIsConsole = false;
  o.stdoutIsConsole = true;
  o.stdinFd = fd;
  return o;
}

class WalkerRig {
 public:
  explicit WalkerRig(RigOptions options = {});
  ~WalkerRig();
  WalkerRig(const WalkerRig&) = delete;
  WalkerRig& operator=(const WalkerRig&) = delete;

  host::Machine& machine() { return *machine_; }

  // The walker (and so its services, which note the PC's state as it is now).
  Walker& MakeWalker();
  Walker& MakeWalker(std::vector<uint8_t> dataStore);
  Walker& walker() { return *walker_; }
  Services& services() { return walker_->services; }

  // A walker whose start-up has run: the first window is on the screen.
  Walker& StartedWalker();

  std::string Stdout() const;
  std::string Stderr() const;
  // Every frame the display was given, in order.
  const std::vector<pc::Frame>& Presented() const { return frontend_.frames; }

  // The displayed screen's colour indices (320 x 200 in the walker's mode).
  const std::vector<uint8_t>& Screen();
  uint8_t Pixel(int x, int y);
  // Types a key as the script's key names give it.
  void Type(const std::string& keyName);

 private:
  int stdoutFd_ = -1;
  int stderrFd_ = -1;
  ::test::FakeFrontend frontend_;
  std::unique_ptr<host::Machine> machine_;
  std::unique_ptr<Walker> walker_;
};

using ::test::ExitCodeOf;

}  // namespace walker::test
