// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The operating system on a POSIX host (Linux, and the browser's Emscripten runtime).
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "host/os/os.h"

namespace host {

namespace {

// SIGINT, SIGTERM and SIGHUP, blocked from BeginQuitRequests on: they wait in the process until
// TakeQuitRequest takes them, so there is no handler and no flag that a handler would have to
// reach. They stay blocked to the process's end, so that one arriving after the last look cannot
// end the process by its default action instead of with the run's exit code. (A blocked signal
// would be blocked in a program started from this one too; the programs start none.)
sigset_t QuitSignalSet() {
  sigset_t signals{};
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

}  // namespace

std::filesystem::path HostPath(std::string_view utf8) {
  return std::filesystem::path(std::string(utf8));  // a POSIX name is its bytes
}

std::string Utf8Path(const std::filesystem::path& path) {
  return path.native();
}

std::string_view PathSeparators() {
  return "/";
}

std::filesystem::path ExecutablePath() {
  // The kernel's own record of the running executable.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable.clear();
  return executable;
}

pc::TimeNs SteadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

pc::TimeNs CoarseSteadyNs() {
#ifdef CLOCK_MONOTONIC_COARSE
  constexpr clockid_t kCoarse = CLOCK_MONOTONIC_COARSE;
#else
  constexpr clockid_t kCoarse = CLOCK_MONOTONIC;
#endif
  timespec now{};
  clock_gettime(kCoarse, &now);
  return pc::TimeNs{now.tv_sec} * pc::kNsPerSecond + now.tv_nsec;
}

pc::TimeNs HostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  return pc::TimeOfDayNs(local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec);
}

bool HostReadable(int fd, pc::TimeNs timeoutNs) {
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

int OpenToRead(const std::filesystem::path& path) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer, and nothing but SIGKILL ends that
  // wait once the quit signals are blocked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
    // A read of a FIFO that no writer has opened yet ends at once; poll waits for one to write
    // or to go.
    pollfd pfd{fd, POLLIN, 0};
    while (::poll(&pfd, 1, -1) < 0 && errno == EINTR) {
    }
  }
  // Reads wait as usual from here on (a pipe or a terminal has nothing to read yet).
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

int OpenTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/zorbvelk-stderr-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return -1;
  ::unlink(pattern.c_str());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

namespace {

void InfoOf(const struct stat& st, HostFileInfo& info) {
  info.regular = S_ISREG(st.st_mode);
  info.size = info.regular && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  info.identified = true;
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
}

}  // namespace

bool HostFileInfoOf(int fd, HostFileInfo& info) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  InfoOf(st, info);
  return true;
}

bool HostFileInfoAt(const std::filesystem::path& path, HostFileInfo& info) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  InfoOf(st, info);
  return true;
}

int64_t ReadFromFile(int fd, void* data, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int64_t ReadFileAt(int fd, uint64_t offset, void* data, size_t size) {
  if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return 0;
  for (;;) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

int64_t WriteToFile(int fd, const void* data, size_t size) {
  for (;;) {
    const ssize_t n = ::write(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool RewindFile(int fd) {
  return ::lseek(fd, 0, SEEK_SET) == 0;
}

bool CutFileTo(int fd, uint64_t size) {
  if (size > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool CloseFile(int fd) {
  return ::close(fd) == 0;
}

int DuplicateFile(int fd) {
  return ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

bool ReplaceDescriptor(int from, int to) {
  return ::dup2(from, to) >= 0;
}

void OpenClosedStandardHandles() {
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is fd's; a higher one means that the null device cannot be had.
    const int opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::filesystem::path& path) {
  ::unlink(path.c_str());
}

bool StandardErrorIsTerminal() {
  return ::isatty(kStandardError) == 1;
}

int HostProcessId() {
  return static_cast<int>(::getpid());
}

void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void* OpenSharedLibrary(const char* fileName, std::string& error) {
  void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : "not found";
  }
  return library;
}

void* SharedLibraryFunction(void* library, const char* name) {
  return dlsym(library, name);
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

std::thread StartHostThread(std::function<void()> body) {
  // A new thread starts with its maker's signal mask.
  const sigset_t signals = QuitSignalSet();
  sigset_t before{};
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  std::thread thread(std::move(body));
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace host
