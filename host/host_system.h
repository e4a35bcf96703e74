// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's system calls that the rest of host/ makes, behind one small interface: a POSIX side
// (host_system_posix.cpp) and a Windows side (host_system_windows.cpp). Files are the C
// library's descriptors on both, opened in binary mode, and every name is a path (UTF-16 at
// Windows' edge). The PC's own files go through pc/host_file.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "pc/pc_host.h"

namespace pc {

// A host path given as UTF-8 text (the paths that the PC and the shots pass) as the system's
// calls take it, and a path of the system's as UTF-8 text. On Windows text that is not UTF-8 is
// taken in the system's code page, the encoding of the C library's narrow command line.
std::filesystem::path HostPath(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// The running executable's own file, as the system records it (nothing the caller sets, such as
// argv[0], the environment or the working directory, moves it); empty when unknown.
std::filesystem::path ExecutablePath();

// The time of day of the host's clock, in nanoseconds since local midnight.
TimeNs HostTimeOfDayNs();

// Whether fd (standard input) has something to read, its end, or a fault that a read reports,
// waiting up to timeoutNs for it.
bool HostReadable(int fd, TimeNs timeoutNs);

// A new file for writing, created only when nothing of that name is there (EEXIST in errno
// then); -1 with errno set when it cannot be made.
int CreateNewFile(const std::filesystem::path& path);
// A file for writing, made empty when it is there; -1 with errno set on failure.
int CreateOrTruncateFile(const std::filesystem::path& path);
// A file opened to be read with the C library's calls, path a UTF-8 host path; nullptr with errno
// set on failure.
std::FILE* OpenForReading(const std::string& path);
// Gives from the name to, in place of a file that is there; false with errno set on failure.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveFile(const std::filesystem::path& path);
int HostProcessId();
// Whether the process's standard error is a terminal that a user reads (not a file, a pipe, the
// null device or the journal that a desktop start leaves it).
bool StandardErrorIsTerminal();

// The host's requests that the program end: SIGINT and SIGTERM on POSIX; Ctrl+C, Ctrl+Break and
// a closed console window on Windows. From BeginQuitRequests on they no longer end the process
// by themselves; TakeQuitRequest is true once one has arrived.
void BeginQuitRequests();
bool TakeQuitRequest();

}  // namespace pc
