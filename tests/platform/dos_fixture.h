// A fresh headless PC in a scratch directory that is the current directory for the test, and
// host pipes to stand for the standard handles.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/temp_dir.h"

namespace pc::testing {

// A pipe whose ends close with it.
class HostPipe {
 public:
  HostPipe() {
    if (::pipe(fds_.data()) != 0) fds_ = {-1, -1};
  }
  ~HostPipe() {
    CloseRead();
    CloseWrite();
  }
  HostPipe(const HostPipe&) = delete;
  HostPipe& operator=(const HostPipe&) = delete;

  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void CloseRead() { CloseOne(0); }
  void CloseWrite() { CloseOne(1); }

  void Put(std::string_view bytes) const {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything written so far (the write end must stay open elsewhere or be closed).
  std::string Drain() const {
    const int flags = ::fcntl(fds_[0], F_GETFL);
    ::fcntl(fds_[0], F_SETFL, flags | O_NONBLOCK);
    std::string out;
    char buf[256];
    for (;;) {
      const ssize_t n = ::read(fds_[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

 private:
  void CloseOne(int i) {
    if (fds_[static_cast<size_t>(i)] >= 0) ::close(fds_[static_cast<size_t>(i)]);
    fds_[static_cast<size_t>(i)] = -1;
  }
  std::array<int, 2> fds_{};
};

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
  std::unique_ptr<Machine> MakeMachine(MachineConfig config = {}, const ClockSettings& clock = {}) {
    if (config.host.stdoutFd == 1) config.host.stdoutFd = out_.WriteEnd();
    if (config.host.stderrFd == 2) config.host.stderrFd = err_.WriteEnd();
    if (!config.host.stdoutIsConsole) config.host.stdoutIsConsole = true;
    return std::make_unique<Machine>(std::move(config), clock);
  }

  pc::test::TempDir dir_;
  std::filesystem::path oldDir_;
  HostPipe out_, err_;
};

}  // namespace pc::testing
