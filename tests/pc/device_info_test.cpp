// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Device information of the standard handles: what is the console and what is redirected.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "pc/dos_seams.h"
#include "tests/pc/dos_fixture.h"

namespace pc {
namespace {

class DeviceInfo : public test::ScratchDirTest {
 protected:
  // Whether DOS calls standard input the console when the host's descriptor is fd.
  bool StdinIsConsole(int fd) {
    host::RunDescription config;
    config.host.stdinFd = fd;
    return MakeMachine(config)->dos().IsConsole(Dos::kStdin);
  }
};

// The rule of six rows: a pipe, a regular file and a socket are redirected; a terminal, the null
// device and a closed handle are the console. Each row makes its descriptor (closed again with
// the row) and says what standard input is when the host's descriptor is that one.
TEST_F(DeviceInfo, WhatIsTheConsole) {
  struct Row {
    const char* what;
    std::function<int(std::vector<int>& toClose)> open;
    bool console;
  };
  const test::HostPipe pipe;  // the pipe's row needs nothing closed: the pipe closes at the end
  const Row rows[] = {
      {"a pipe", [&pipe](std::vector<int>&) { return pipe.ReadEnd(); }, false},
      {"a regular file",
       [](std::vector<int>& toClose) {
         WriteFile("input.txt", "abc");
         toClose.push_back(::open("input.txt", O_RDONLY | O_CLOEXEC));
         return toClose.back();
       },
       false},
      {"a socket",
       [](std::vector<int>& toClose) {
         int pair[2];
         if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return -1;
         toClose.assign({pair[0], pair[1]});
         return pair[0];
       },
       false},
      {"a terminal",
       [](std::vector<int>& toClose) {
         const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
         if (master < 0) return -1;
         toClose.push_back(master);
         if (::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
         const char* name = ::ptsname(master);
         if (name == nullptr) return -1;
         toClose.push_back(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
         return toClose.back();
       },
       true},
      {"the null device",
       [](std::vector<int>& toClose) {
         toClose.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
         return toClose.back();
       },
       true},
      {"a closed handle",
       [](std::vector<int>&) {
         const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
         if (fd >= 0) ::close(fd);
         return fd;
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<int> toClose;
    const int fd = row.open(toClose);
    if (fd < 0) {
      ADD_FAILURE() << "could not make the descriptor";
    } else {
      EXPECT_EQ(StdinIsConsole(fd), row.console);
    }
    for (const int opened : toClose) {
      if (opened >= 0) ::close(opened);
    }
  }
  // Not a descriptor at all: the console too.
  EXPECT_TRUE(StdinIsConsole(-1));
}

TEST_F(DeviceInfo, OverridesWinAndEachHandleIsAskedOnItsOwn) {
  test::HostPipe pipe;
  host::RunDescription config;
  config.host.stdinFd = pipe.ReadEnd();
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = false;
  auto machine = MakeMachine(config);
  EXPECT_TRUE(machine->dos().IsConsole(Dos::kStdin));
  EXPECT_FALSE(machine->dos().IsConsole(Dos::kStdout));
}

TEST_F(DeviceInfo, OpenFileIsNotTheConsole) {
  auto machine = MakeMachine();
  pc::DosSeams(machine->dos()).AddMemoryFile("F.DAT", {1});
  uint16_t handle = 0;
  ASSERT_EQ(machine->dos().Open("F.DAT", access::kRead, handle), doserr::kNone);
  EXPECT_FALSE(machine->dos().IsConsole(handle));
  machine->dos().Close(handle);
  EXPECT_TRUE(machine->dos().IsConsole(handle));
}

}  // namespace
}  // namespace pc
