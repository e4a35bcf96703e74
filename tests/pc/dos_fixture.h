// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A fresh headless PC in a scratch directory that is the current directory for the test, and
// host pipes to stand for the standard handles.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/machine.h"
#include "tests/support/host_pipe.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_machine.h"

namespace test {

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(oldDir_); }

  static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A machine whose standard output and error go to pipes, so nothing reaches the terminal.
  std::unique_ptr<host::Machine> MakeMachine(host::RunDescription config = {},
                                             const host::ClockSettings& clock = {}) {
    if (config.host.stdoutFd == 1) config.host.stdoutFd = out_.WriteEnd();
    if (config.host.stderrFd == 2) config.host.stderrFd = err_.WriteEnd();
    if (!config.host.stdoutIsConsole) config.host.stdoutIsConsole = true;
    return HeadlessMachine(std::move(config), clock);
  }

  TempDir dir_;
  std::filesystem::path oldDir_;
  HostPipe out_, err_;
};

}  // namespace test
