// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/walker/walker_rig.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/clock.h"
#include "host/key_names.h"
#include "pc/startup.h"
#include "tests/support/test_machine.h"

namespace walker::test {
namespace {

// Sets up a simulated machine for a walker under test and collects what the program writes.
// Standard output and error go to two temporary files that lose their names at once and last until
// the destructor closes them. The constructor builds only the machine; a walker exists after
// MakeWalker or StartedWalker.
int TempFd() {
  char name[] = "/tmp/walker_rig_XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) unlink(name);
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    // pread leaves the file position alone, so reading between two writes does not disturb where
    // the program writes next.
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  return text;
}

}  // namespace

WalkerRig::WalkerRig(RigOptions options) : stdoutFd_(TempFd()), stderrFd_(TempFd()) {
  host::RunDescription config;
  config.program.name = "roamer";
  config.host.stdinFd = options.stdinFd;
  config.host.stdoutFd = stdoutFd_;
  config.host.stderrFd = stderrFd_;
  config.host.stdinIsConsole = options.stdinIsConsole;
  config.host.stdoutIsConsole = options.stdoutIsConsole;
  if (options.script) config.script = ::test::ParsedScript(*options.script);
  machine_ = std::make_unique<host::Machine>(std::move(config), frontend_,
                                             std::make_unique<host::SimulatedClock>());
}

WalkerRig::~WalkerRig() {
  // The walker was built on the machine, and the machine holds the descriptors, so they go in that
  // order.
  walker_.reset();
  machine_.reset();
  close(stdoutFd_);
  close(stderrFd_);
}

Walker& WalkerRig::MakeWalker() {
  // A second call builds the new walker before the old one is destroyed, and references to the old
  // one then dangle.
  walker_ = std::make_unique<Walker>(*machine_);
  return *walker_;
}

Walker& WalkerRig::MakeWalker(std::vector<uint8_t> dataStore) {
  walker_ = std::make_unique<Walker>(*machine_, std::move(dataStore));
  return *walker_;
}

Walker& WalkerRig::StartedWalker() {
  MakeWalker();
  walker_->StartUp();
  return *walker_;
}

std::string WalkerRig::Stdout() const {
  return ReadAll(stdoutFd_);
}
std::string WalkerRig::Stderr() const {
  return ReadAll(stderrFd_);
}

const std::vector<uint8_t>& WalkerRig::Screen() {
  return machine_->CurrentFrame().pixels;
}

uint8_t WalkerRig::Pixel(int x, int y) {
  const pc::Frame& frame = machine_->CurrentFrame();
  // Pixels lie row after row: in a frame 320 wide, (10, 2) is index 650.
  return frame.pixels[static_cast<size_t>(y * frame.width + x)];
}

void WalkerRig::Type(const std::string& keyName) {
  const auto stroke = host::KeyStrokeForName(keyName);
  // An unknown name fails the test but returns only from Type, so the caller runs on without the
  // key.
  ASSERT_TRUE(stroke.has_value()) << keyName;
  machine_->keyboard().Deliver(*stroke);
}

}  // namespace walker::test
