// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS's files on Windows, through the C library's own calls for it. Windows finds a name whatever
// its case itself, so a bare name is opened as it is; its bytes are taken as UTF-8 and reach
// Windows as UTF-16, as every name does at this host's edge.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/os/os.h"
#include "pc/dos.h"

namespace host {

namespace access = pc::access;
namespace doserr = pc::doserr;

namespace {

int CrtFlags(uint8_t mode) {
  const int base = _O_BINARY | _O_NOINHERIT;
  switch (mode) {
    case access::kWrite:
      return base | _O_WRONLY;
    case access::kReadWrite:
      return base | _O_RDWR;
    default:
      return base | _O_RDONLY;
  }
}

// A host path of UTF-8 text as Windows names it (UTF-16); false when its bytes are not UTF-8,
// which no file can then be called.
bool WidePath(std::string_view text, std::filesystem::path& path) {
  try {
    path = std::filesystem::path(std::u8string(text.begin(), text.end()));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// The path of name in dir; false when either is not UTF-8.
bool PathOf(const std::string& dir, std::string_view name, std::filesystem::path& path) {
  std::filesystem::path file;
  std::filesystem::path folder;
  const bool utf8 = WidePath(name, file) && WidePath(dir, folder);
  if (utf8) path = dir.empty() ? file : folder / file;
  return utf8;
}

}  // namespace

pc::HostFileOpen OpenDosFile(const std::string& dir, std::string_view name, uint8_t mode) {
  std::filesystem::path path;
  if (!PathOf(dir, name, path)) return {-1, doserr::kFileNotFound, true, {}};
  // A directory and a file that nobody may write (for a write mode) are refused by Windows
  // itself, with access denied, as DOS refuses them.
  const int fd = ::_wopen(path.c_str(), CrtFlags(mode));
  const std::string shown = dir.empty() ? std::string(name) : dir + "\\" + std::string(name);
  if (fd < 0) {
    if (errno == ENOENT) return {-1, doserr::kFileNotFound, true, {}};
    if (errno == EMFILE)
      return {-1, doserr::kTooManyOpenFiles, false, shown + ": too many open files"};
    // there, but not to be opened so (a directory, or a write mode on a read-only file)
    return {-1, doserr::kAccessDenied, false, shown + ": permission denied or a directory"};
  }
  // A device name (CON, NUL, COM1) opens a device wherever it is asked for: not a DOS file here.
  struct _stat64 st {};
  if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    return {fd, doserr::kAccessDenied, false, shown + ": is not a plain file"};
  }
  return {fd, doserr::kNone, false, {}};
}

bool ReadDosFile(int number, std::span<uint8_t> buffer, size_t& got) {
  return ReadFull(number, buffer, got);
}

void CloseDosFile(int number) {
  CloseFile(number);
}

bool DosHandleIsConsole(int fd) {
  if (fd < 0) return true;
  // A console and the null device are character devices; a disk file, a pipe and a socket are
  // redirected. A handle that is not open (a GUI program started without one) is the console.
  if (::_isatty(fd) != 0) return true;
  struct _stat64 st {};
  return ::_fstat64(fd, &st) != 0;
}

std::optional<std::string> CurrentDirectoryName() {
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  if (ec) return std::nullopt;
  try {
    const std::u8string text = current.u8string();  // UTF-8, as every host path is here
    return std::string(text.begin(), text.end());
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace host
