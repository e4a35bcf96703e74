// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS's files on a POSIX host: a directory is listed to find a name whatever its case, as DOS
// finds it, and files are opened so that no terminal or FIFO can hold the program.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/os.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

namespace host {

namespace access = pc::access;
namespace doserr = pc::doserr;

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Transformed(std::string_view name, char (*f)(char)) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), f);
  return out;
}

// The names under which name is looked for in dir: the first entry, in the order in which the
// host lists the directory, that equals it without regard to case, as DOS finds a name whatever
// its case. When the directory cannot be listed (a directory that may be searched but not
// read), the name as given, in upper and in lower case, each once.
std::vector<std::string> EntriesNamed(const std::string& dir, std::string_view name) {
  if (DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str()); listing != nullptr) {
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
      if (pc::SameNameIgnoringCase(entry->d_name, name)) {
        found.emplace_back(entry->d_name);
        break;
      }
    }
    ::closedir(listing);
    return found;
  }
  std::vector<std::string> forms{std::string(name)};
  for (const std::string& form : {Transformed(name, pc::DosUpper), Transformed(name, Lower)}) {
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  }
  return forms;
}

// Whether a descriptor just opened for mode may be a DOS file: a plain file, and one that
// somebody may write when mode writes (DOS's read-only attribute otherwise). Its reads are made
// to wait, as DOS's do. Returns 0 or the DOS error, with why in reason.
uint16_t AdmitHostFile(int fd, uint8_t mode, std::string& reason) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
    return doserr::kAccessDenied;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode)    ? "is a directory"
             : S_ISFIFO(st.st_mode) ? "is a FIFO, not a file"
                                    : "is not a plain file";
    return doserr::kAccessDenied;
  }
  if (mode != access::kRead && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    reason = "is read-only";
    return doserr::kAccessDenied;  // read-only, whoever asks
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return doserr::kNone;
}

// The reason of a refused open, as a user reads it: the C library's words, lower case.
std::string OpenFailure(int error) {
  if (error == EACCES || error == EPERM) return "permission denied";
  if (error == EISDIR) return "is a directory";
  std::string words = std::strerror(error);
  if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
    words[0] = static_cast<char>(words[0] - 'A' + 'a');
  return words;
}

// The path of the entry name in dir: name itself in the current directory (dir empty), else
// dir and name with one separator between them.
std::string PathIn(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + '/' + name;
}

int OpenFlags(uint8_t mode) {
  const int base = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case access::kWrite:
      return base | O_WRONLY;
    case access::kReadWrite:
      return base | O_RDWR;
    default:
      return base | O_RDONLY;
  }
}

}  // namespace

pc::HostFileOpen OpenDosFile(const std::string& dir, std::string_view name, uint8_t mode) {
  for (const std::string& form : EntriesNamed(dir, name)) {
    const std::string path = PathIn(dir, form);
    const int fd = ::open(path.c_str(), OpenFlags(mode));
    if (fd < 0) {
      const int error = errno;
      if (error == ENOENT || error == ENOTDIR) continue;
      const uint16_t dosError =
          (error == EMFILE || error == ENFILE) ? doserr::kTooManyOpenFiles : doserr::kAccessDenied;
      // it is there, but the host will not open it so
      return {-1, dosError, false, path + ": " + OpenFailure(error)};
    }
    std::string reason;
    const uint16_t error = AdmitHostFile(fd, mode, reason);
    return {fd, error, false, reason.empty() ? std::string() : path + ": " + reason};
  }
  return {-1, doserr::kFileNotFound, true, {}};
}

bool ReadDosFile(int number, std::span<uint8_t> buffer, size_t& got) {
  return ReadFull(number, buffer, got);
}

void CloseDosFile(int number) {
  CloseFile(number);
}

bool DosHandleIsConsole(int fd) {
  if (fd < 0) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return true;  // a closed handle: DOS reports the console
  return S_ISCHR(st.st_mode);              // a terminal or a device such as the null device
}

// getcwd into a buffer that doubles while the name does not fit.
std::optional<std::string> CurrentDirectoryName() {
  constexpr size_t kLongest = size_t{1} << 20;
  for (size_t size = 256; size <= kLongest; size *= 2) {
    std::vector<char> name(size);
    if (::getcwd(name.data(), name.size()) != nullptr) return std::string(name.data());
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace host
