// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's system calls on a POSIX host (Linux, and the browser's Emscripten runtime).
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <system_error>

#include "host/host_system.h"

namespace pc {

namespace {

constexpr int64_t kNsPerSecond = 1000000000;

// SIGINT and SIGTERM, blocked from BeginQuitRequests on: they wait in the process until
// TakeQuitRequest takes them, so there is no handler and no flag that a handler would have to
// reach. They stay blocked to the process's end, so that one arriving after the last look cannot
// end the process by its default action instead of with the run's exit code. (A blocked signal
// would be blocked in a program started from this one too; the programs start none.)
sigset_t QuitSignalSet() {
  sigset_t signals{};
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

std::filesystem::path HostPath(std::string_view utf8) {
  return std::filesystem::path(std::string(utf8));  // a POSIX name is its bytes
}

std::string Utf8Path(const std::filesystem::path& path) {
  return path.native();
}

std::filesystem::path ExecutablePath() {
  // The kernel's own record of the running executable.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable.clear();
  return executable;
}

TimeNs HostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  return ((int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * kNsPerSecond +
         now.tv_nsec;
}

bool HostReadable(int fd, TimeNs timeoutNs) {
  const int64_t ms =
      std::min<int64_t>((std::max<int64_t>(timeoutNs, 0) + 999999) / 1000000, INT_MAX);
  pollfd pfd{fd, POLLIN, 0};
  const int ready = ::poll(&pfd, 1, static_cast<int>(ms));
  if (ready < 0) return errno != EINTR && errno != EAGAIN;
  return ready > 0;
}

int CreateNewFile(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int CreateOrTruncateFile(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

std::FILE* OpenForReading(const std::string& path) {
  return std::fopen(path.c_str(), "rb");
}

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::filesystem::path& path) {
  ::unlink(path.c_str());
}

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

int HostProcessId() {
  return static_cast<int>(::getpid());
}

void BeginQuitRequests() {
  const sigset_t signals = QuitSignalSet();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

bool TakeQuitRequest() {
  const sigset_t signals = QuitSignalSet();
  const timespec noWait{};
  return sigtimedwait(&signals, nullptr, &noWait) > 0;
}

}  // namespace pc
