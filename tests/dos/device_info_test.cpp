// Device information of the standard handles: what is the console and what is redirected.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/dos/dos_fixture.h"

namespace pc {
namespace {

// Builds a machine on a given host descriptor and asks DOS whether the handle is the console.
// Pipes, regular files and sockets count as redirected, while terminals, the null device and
// unusable descriptors count as the console. The last two tests cover the configuration's
// overrides and handles that DOS itself opened.
class DeviceInfo : public testing::ScratchDirTest {
 protected:
  // Whether DOS calls standard input the console when the host's descriptor is fd.
  bool StdinIsConsole(int fd) {
    MachineConfig config;
    // The descriptor has to stay as the test prepared it until IsConsole has answered.
    config.host.stdinFd = fd;
    return MakeMachine(config)->dos().IsConsole(Dos::kStdin);
  }
};

// An owned descriptor.
struct Fd {
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor a second time, perhaps after its number had been
  // reused.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int fd;
};

TEST_F(DeviceInfo, PipeIsRedirected) {
  testing::HostPipe pipe;
  EXPECT_FALSE(StdinIsConsole(pipe.ReadEnd()));
}

TEST_F(DeviceInfo, RegularFileIsRedirected) {
  WriteFile("input.txt", "abc");
  const Fd file(::open("input.txt", O_RDONLY | O_CLOEXEC));
  ASSERT_GE(file.fd, 0);
  EXPECT_FALSE(StdinIsConsole(file.fd));
}

TEST_F(DeviceInfo, SocketIsRedirected) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  const Fd a(pair[0]), b(pair[1]);
  EXPECT_FALSE(StdinIsConsole(a.fd));
}

TEST_F(DeviceInfo, NullDeviceIsTheConsole) {
  const Fd null(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  ASSERT_GE(null.fd, 0);
  EXPECT_TRUE(StdinIsConsole(null.fd));
}

TEST_F(DeviceInfo, ClosedOrInvalidHandleIsTheConsole) {
  // Only the number is kept after the close. The test relies on nothing taking it again before the
  // question is asked, since the system hands out the lowest free number.
  int closed = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(closed, 0);
  ::close(closed);
  EXPECT_TRUE(StdinIsConsole(closed));
  EXPECT_TRUE(StdinIsConsole(-1));
}

TEST_F(DeviceInfo, TerminalIsTheConsole) {
  // The master must stay open while the slave is in use, and grantpt and unlockpt have to come
  // before the slave is opened.
  const Fd master(::posix_openpt(O_RDWR | O_NOCTTY));
  if (master.fd < 0) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_EQ(::grantpt(master.fd), 0);
  ASSERT_EQ(::unlockpt(master.fd), 0);
  const char* name = ::ptsname(master.fd);
  ASSERT_NE(name, nullptr);
  const Fd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  ASSERT_GE(slave.fd, 0);
  EXPECT_TRUE(StdinIsConsole(slave.fd));
}

TEST_F(DeviceInfo, OverridesWinAndEachHandleIsAskedOnItsOwn) {
  testing::HostPipe pipe;
  MachineConfig config;
  config.host.stdinFd = pipe.ReadEnd();
  // The pipe alone would make this false, so a true answer can only come from the override.
  config.host.stdinIsConsole = true;
  config.host.stdoutIsConsole = false;
  auto machine = MakeMachine(config);
  EXPECT_TRUE(machine->dos().IsConsole(Dos::kStdin));
  EXPECT_FALSE(machine->dos().IsConsole(Dos::kStdout));
}

TEST_F(DeviceInfo, OpenFileIsNotTheConsole) {
  auto machine = MakeMachine();
  machine->dos().AddMemoryFile("F.DAT", {1});
  uint16_t handle = 0;
  ASSERT_EQ(machine->dos().Open("F.DAT", access::kRead, handle), doserr::kNone);
  EXPECT_FALSE(machine->dos().IsConsole(handle));
  machine->dos().Close(handle);
  // Once closed, the handle is invalid and falls under the same rule as a closed host descriptor.
  EXPECT_TRUE(machine->dos().IsConsole(handle));
}

}  // namespace
}  // namespace pc
