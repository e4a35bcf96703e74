// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The operating system on Windows. Names reach Windows as UTF-16 (the paths' own form there);
// files are the C library's descriptors in binary mode, so that a shot, a recording and a
// redirected output hold the same bytes as on every other host.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "host/os/os.h"

namespace host {

namespace {

std::atomic<bool> quitRequested{false};

// Runs on a thread of its own that Windows starts for the event. Ctrl+C and Ctrl+Break are
// taken as handled, so the process goes on to its next idle point and ends there. For a closed
// console window (and a log-off or shut-down) Windows ends the process as soon as this returns:
// the handler waits instead, and the process ends with its run's exit code when the main thread
// gets there (Windows gives it a few seconds).
BOOL WINAPI OnConsoleControl(DWORD event) {
  quitRequested.store(true);
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return TRUE;
    default:
      ::Sleep(INFINITE);
      return TRUE;
  }
}

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The programs are of Windows' GUI subsystem, so that a double click opens no console window
// beside theirs; such a program starts without standard handles unless its starter gave some (a
// redirection does). Run from a console, it takes that console for the standard handles it
// lacks, so that --help, --version and the messages reach it. Started otherwise, it stays
// without: DOS then takes them for the console, which is the PC's screen, as it should.
//
// The C library made its standard streams when it started, before this, and a stream that found
// no handle then keeps none (stdio's stderr writes nothing, and freopen refuses it): the
// messages go out through the descriptors, which take the console here, and so do std::cout's
// and std::cerr's (StandardHandles below).
void AttachParentConsole() {
  constexpr DWORD kIds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  bool given[3] = {};
  for (int fd = 0; fd < 3; ++fd) given[fd] = Usable(::GetStdHandle(kIds[fd]));
  if ((given[0] && given[1] && given[2]) || ::AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  for (int fd = 0; fd < 3; ++fd) {
    if (given[fd]) continue;
    const HANDLE console =
        ::CreateFileW(fd == 0 ? L"CONIN$" : L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) continue;
    ::SetStdHandle(kIds[fd], console);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library takes the handle as a number
    const int opened =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(console), fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
}

bool IsConsole(DWORD id) {
  DWORD mode = 0;
  const HANDLE handle = ::GetStdHandle(id);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetConsoleMode(handle, &mode) != 0;
}

// A stream buffer that writes straight through a descriptor, unbuffered.
class DescriptorBuffer final : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return WriteAll(fd_, std::string_view(&byte, 1)) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(
        WriteAll(fd_, std::string_view(text, static_cast<size_t>(count))));
  }

 private:
  int fd_;
};

// The standard handles carry bytes as they are, as on a POSIX host: the C library's text mode
// would write CR LF for every line feed of a redirected output and of the messages. Set before
// main, with the console above, since every program writes through them.
//
// Those bytes are UTF-8 (the paths in the messages are), as on every other host, and a pipe or a
// file keeps them so. A console reads them in its output code page, which starts as the OEM one
// (where "ö" shows as two box-drawing characters): it is set to UTF-8 while the program runs, and
// given back at the end, since the console is the shell's too. std::cout and std::cerr write
// through the descriptors (see AttachParentConsole).
class StandardHandles {
 public:
  StandardHandles() {
    AttachParentConsole();
    for (const int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
    coutBefore_ = std::cout.rdbuf(&out_);
    cerrBefore_ = std::cerr.rdbuf(&err_);
    if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
      const UINT before = ::GetConsoleOutputCP();
      if (before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0) codePageBefore_ = before;
    }
  }
  ~StandardHandles() {
    // The streams outlive this (they are flushed at the very end): they get their own back.
    std::cout.rdbuf(coutBefore_);
    std::cerr.rdbuf(cerrBefore_);
    if (codePageBefore_ != 0) ::SetConsoleOutputCP(codePageBefore_);
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  UINT codePageBefore_ = 0;  // the console's code page to give back; 0 when none was changed
  DescriptorBuffer out_{1};
  DescriptorBuffer err_{2};
  std::streambuf* coutBefore_ = nullptr;
  std::streambuf* cerrBefore_ = nullptr;
};
const StandardHandles standardHandles;

// The C library's errno for the Windows error of a failed call.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EACCES;
  }
}

HANDLE OsHandle(int fd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library hands the handle back as a number
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

int OpenForWriting(const std::filesystem::path& path, int how) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | how,
                  _S_IREAD | _S_IWRITE);
}

}  // namespace

std::filesystem::path HostPath(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(std::min<size_t>(utf8.size(), INT_MAX));
  const int wide =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (wide <= 0) return std::filesystem::path(std::string(utf8));  // the system's code page
  std::wstring text(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, text.data(), wide);
  return std::filesystem::path(text);
}

std::string Utf8Path(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int length = static_cast<int>(std::min<size_t>(wide.size(), INT_MAX));
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
  return text;
}

std::string_view PathSeparators() {
  return "/\\";
}

std::filesystem::path ExecutablePath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) {
      name.resize(size);
      return name;
    }
    if (name.size() >= 32768) return {};  // longer than any path Windows has
    name.resize(name.size() * 2);
  }
}

pc::TimeNs SteadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

pc::TimeNs CoarseSteadyNs() {
  return SteadyNs();  // the performance counter, which costs little enough here
}

pc::TimeNs HostTimeOfDayNs() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return pc::TimeOfDayNs(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds * pc::kNsPerMs);
}

bool HostReadable(int fd, pc::TimeNs timeoutNs) {
  const HANDLE handle = OsHandle(fd);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return true;  // a read says so
  if (::GetFileType(handle) != FILE_TYPE_PIPE) return true;  // a file or a device never waits
  // A pipe cannot be waited on: it is looked at every millisecond until the time is up.
  const int64_t deadlineMs =
      static_cast<int64_t>(::GetTickCount64()) + std::max<int64_t>(timeoutNs, 0) / pc::kNsPerMs;
  for (;;) {
    DWORD available = 0;
    if (::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0) return true;
    if (available > 0) return true;
    if (static_cast<int64_t>(::GetTickCount64()) >= deadlineMs) return false;
    ::Sleep(1);
  }
}

int CreateNewFile(const std::filesystem::path& path) {
  return OpenForWriting(path, _O_EXCL);
}

int CreateOrTruncateFile(const std::filesystem::path& path) {
  return OpenForWriting(path, _O_TRUNC);
}

int OpenToRead(const std::filesystem::path& path) {
  // A named pipe's open does not wait on Windows: it fails when no server has made one.
  return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int OpenTemporaryFile() {
  errno = ENOSYS;
  return -1;
}

namespace {

// The volume and the file's index, which tell one file from another whatever its names.
void IdentityOf(HANDLE handle, HostFileInfo& info) {
  BY_HANDLE_FILE_INFORMATION about{};
  if (handle == INVALID_HANDLE_VALUE || ::GetFileInformationByHandle(handle, &about) == 0) return;
  info.identified = true;
  info.device = about.dwVolumeSerialNumber;
  info.inode = (uint64_t{about.nFileIndexHigh} << 32) | about.nFileIndexLow;
}

}  // namespace

bool HostFileInfoOf(int fd, HostFileInfo& info) {
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0) return false;
  info.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
  info.size = info.regular && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  if (info.regular) IdentityOf(OsHandle(fd), info);
  return true;
}

bool HostFileInfoAt(const std::filesystem::path& path, HostFileInfo& info) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(::GetLastError());
    return false;
  }
  info.regular = ::GetFileType(handle) == FILE_TYPE_DISK;
  IdentityOf(handle, info);
  ::CloseHandle(handle);
  return true;
}

int64_t ReadFromFile(int fd, void* data, size_t size) {
  return ::_read(fd, data, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

int64_t ReadFileAt(int fd, uint64_t offset, void* data, size_t size) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) return 0;
  if (::_lseeki64(fd, static_cast<int64_t>(offset), SEEK_SET) < 0) return -1;
  return ReadFromFile(fd, data, size);
}

int64_t WriteToFile(int fd, const void* data, size_t size) {
  // The C library's write takes an unsigned count: a larger one goes out in pieces.
  const unsigned piece = static_cast<unsigned>(std::min<size_t>(size, size_t{1} << 30));
  return ::_write(fd, data, piece);
}

bool RewindFile(int fd) {
  return ::_lseeki64(fd, 0, SEEK_SET) == 0;
}

bool CutFileTo(int fd, uint64_t size) {
  if (size > static_cast<uint64_t>(INT64_MAX)) return false;
  const errno_t failure = ::_chsize_s(fd, static_cast<int64_t>(size));
  if (failure != 0) errno = failure;
  return failure == 0;
}

bool CloseFile(int fd) {
  return ::_close(fd) == 0;
}

int DuplicateFile(int fd) {
  return ::_dup(fd);
}

bool ReplaceDescriptor(int from, int to) {
  return ::_dup2(from, to) == 0;
}

void OpenClosedStandardHandles() {}

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
  errno = ErrnoOf(::GetLastError());
  return false;
}

void RemoveFile(const std::filesystem::path& path) {
  ::_wunlink(path.c_str());
}

bool StandardErrorIsTerminal() {
  // A console answers for its mode; the C library's _isatty is true for any character device
  // (the null device too) and, in a GUI program started without the handle, for none at all.
  return IsConsole(STD_ERROR_HANDLE);
}

int HostProcessId() {
  return ::_getpid();
}

void ReturnFreeMemory() {}

void BeginQuitRequests() {
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool TakeQuitRequest() {
  return quitRequested.load();
}

std::thread StartHostThread(std::function<void()> body) {
  // The console's control events come on a thread of the system's own, whatever the others do.
  return std::thread(std::move(body));
}

}  // namespace host
