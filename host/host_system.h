// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's system calls that the rest of host/ makes, behind one small interface: a POSIX side
// (host_system_posix.cpp) and a Windows side (host_system_windows.cpp). Files are the C
// library's descriptors on both, opened in binary mode, and every name is a path (UTF-16 at
// Windows' edge). The PC's own files go through pc/host_file.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "pc/pc_host.h"

namespace host {

// A host path given as UTF-8 text (the paths that the PC and the shots pass) as the system's
// calls take it, and a path of the system's as UTF-8 text. On Windows text that is not UTF-8 is
// taken in the system's code page, the encoding of the C library's narrow command line.
std::filesystem::path HostPath(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// The running executable's own file, as the system records it (nothing the caller sets, such as
// argv[0], the environment or the working directory, moves it); empty when unknown.
std::filesystem::path ExecutablePath();

// The time of day of the host's clock, in nanoseconds since local midnight.
pc::TimeNs HostTimeOfDayNs();

// Whether fd (standard input) has something to read, its end, or a fault that a read reports,
// waiting up to timeoutNs for it.
bool HostReadable(int fd, pc::TimeNs timeoutNs);

// A new file for writing, created only when nothing of that name is there (EEXIST in errno
// then); -1 with errno set when it cannot be made.
int CreateNewFile(const std::filesystem::path& path);
// A file for writing, made empty when it is there; -1 with errno set on failure.
int CreateOrTruncateFile(const std::filesystem::path& path);
// What an open file is: a regular file, which can be read again at any offset, or another kind
// (a pipe, a FIFO, a device), which a read goes through once; and which file it is, whatever name
// reached it.
struct HostFileInfo {
  bool regular = false;
  uint64_t size = 0;        // a regular file's
  bool identified = false;  // device and inode are known
  uint64_t device = 0;
  uint64_t inode = 0;
};
// Whether a and b are one file.
bool SameHostFile(const HostFileInfo& a, const HostFileInfo& b);
// A file's descriptor for reading, without an open that waits: a FIFO is opened at once, and the
// wait for its writer (to write or to go) is a wait in which a signal still ends the process as
// it would end any program. -1 with errno set on failure.
int OpenToRead(const std::filesystem::path& path);
// What the open file fd is, or the file at path (through links); false with errno set on failure
// (ENOENT: nothing has that name).
bool HostFileInfoOf(int fd, HostFileInfo& info);
bool HostFileInfoAt(const std::filesystem::path& path, HostFileInfo& info);
// Reads up to size bytes: the next ones (ReadFromFile), or those at offset of a regular file
// (ReadFileAt). The count read, 0 at the end, or -1 with errno set.
int64_t ReadFromFile(int fd, void* data, size_t size);
int64_t ReadFileAt(int fd, uint64_t offset, void* data, size_t size);
// Cuts a regular file open for writing to size bytes; false with errno set on failure.
bool CutFileTo(int fd, uint64_t size);
void CloseFile(int fd);
// Opens the null device on each of the standard descriptors 0, 1 and 2 that is closed, so that
// no file the program opens takes its number, and no message meant for standard error lands in
// it. (On Windows a handle that is missing is the console's, as DOS takes it: nothing is done.)
void OpenClosedStandardHandles();
// Gives from the name to, in place of a file that is there; false with errno set on failure.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveFile(const std::filesystem::path& path);
int HostProcessId();
// Whether the process's standard error is a terminal that a user reads (not a file, a pipe, the
// null device or the journal that a desktop start leaves it).
bool StandardErrorIsTerminal();

// The host's requests that the program end: SIGINT, SIGTERM and SIGHUP (a terminal that went) on
// POSIX; Ctrl+C, Ctrl+Break and
// a closed console window on Windows. From BeginQuitRequests on they no longer end the process
// by themselves; TakeQuitRequest is true once one has arrived.
void BeginQuitRequests();
bool TakeQuitRequest();

// A thread for the host's own work (a video's encoder and the threads that its codec starts): the
// quit requests are blocked in it from its start, whenever it is made, so that they wait for the
// thread that takes them instead of ending the process by their default action there.
std::thread StartHostThread(std::function<void()> body);

}  // namespace host
