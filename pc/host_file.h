// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's files as DOS reaches them: an existing file opened by bare name in one directory,
// its bytes read, its descriptor closed, whether a standard handle is the console, and the
// current directory's name. One side for POSIX hosts (host_file_posix.cpp), one for Windows
// (host_file_windows.cpp) and one for the browser, whose files are those built into the module
// (host_file_memory.cpp); DOS itself (dos.cpp) makes no system call. A host file is a
// descriptor of the C library on the first two, and a number of the module's own in the browser.
// Directories are host paths as UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

struct HostFileOpen {
  int fd = -1;            // owned by the caller when not below 0
  uint16_t error = 0;     // a DOS error number; 0 with fd set
  bool notThere = false;  // no such entry here: the next directory is looked in
  // Why the host refused an entry that is there, for the host's messages: its path and the
  // reason ("PLASPIC.DAT: is a directory"); empty otherwise.
  std::string refusal;
};

// Opens the entry called name (a bare name, matched whatever its case) in dir (the current
// directory when empty) for the DOS access mode. A directory or anything else that is not a
// plain file is refused with access denied, as is a write mode on a file that nobody may write;
// the descriptor's reads wait for their bytes.
HostFileOpen OpenHostFile(const std::string& dir, std::string_view name, uint8_t mode);

// Reads until buffer is full or the file ends, reading again after an interrupted read. Returns
// false on a fault of the host's read; got is what arrived either way.
bool ReadHostFile(int fd, std::span<uint8_t> buffer, size_t& got);

void CloseHostFile(int fd);

// Whether a standard handle is the console to DOS: a terminal (a console), a character device
// such as the null device, or no handle at all; a pipe, a regular file or a socket is
// redirected.
bool HostHandleIsConsole(int fd);

// The host's current directory by its name, for messages; nothing when the host cannot say.
std::optional<std::string> HostCurrentDirectory();

}  // namespace pc
