// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The operating system, as everything outside this folder reaches it: files and descriptors, the
// standard handles and the console, time, the quit requests, threads and the executable's path.
// One side a system: POSIX (posix.cpp: Linux, and the browser's Emscripten runtime), Windows
// (windows.cpp); what they share over their calls is os.cpp. DOS's files (the last section) have
// a side of their own a system, so that the browser's, whose files are built into the module
// (browser_dos_files.cpp), takes the place of the POSIX one (posix_dos_files.cpp), and Windows'
// is windows_dos_files.cpp.
//
// Files are the C library's descriptors, opened in binary mode, on every system; every name is a
// path (UTF-16 at Windows' edge).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "pc/pc_host.h"

namespace host {

// --- Paths ------------------------------------------------------------------------------------

// A host path given as UTF-8 text (the paths that the PC and the shots pass) as the system's
// calls take it, and a path of the system's as UTF-8 text. On Windows text that is not UTF-8 is
// taken in the system's code page, the encoding of the C library's narrow command line.
std::filesystem::path HostPath(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// What ends a directory's part of a path given as text: "/", and on Windows "\" too.
std::string_view PathSeparators();

// The running executable's own file, as the system records it (nothing the caller sets, such as
// argv[0], the environment or the working directory, moves it); empty when unknown.
std::filesystem::path ExecutablePath();

// --- Time -------------------------------------------------------------------------------------

// The system's monotonic time, in nanoseconds from a start of its own.
pc::TimeNs SteadyNs();
// The same, read where it costs next to nothing, to a resolution of a few milliseconds.
pc::TimeNs CoarseSteadyNs();
// The time of day of the host's clock, in nanoseconds since local midnight.
pc::TimeNs HostTimeOfDayNs();

// --- Files and descriptors --------------------------------------------------------------------

// A new file for writing, created only when nothing of that name is there (EEXIST in errno
// then); -1 with errno set when it cannot be made.
int CreateNewFile(const std::filesystem::path& path);
// A file for writing, made empty when it is there; -1 with errno set on failure.
int CreateOrTruncateFile(const std::filesystem::path& path);
// A file's descriptor for reading, without an open that waits: a FIFO is opened at once, and the
// wait for its writer (to write or to go) is a wait in which a signal still ends the process as
// it would end any program. -1 with errno set on failure.
int OpenToRead(const std::filesystem::path& path);
// A file of the process's own for reading and writing, which no other can open: made and its
// name removed at once. -1 with errno set when none can be made (always on Windows, which has
// no use for one here).
int OpenTemporaryFile();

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
// What the open file fd is, or the file at path (through links); false with errno set on failure
// (ENOENT: nothing has that name).
bool HostFileInfoOf(int fd, HostFileInfo& info);
bool HostFileInfoAt(const std::filesystem::path& path, HostFileInfo& info);

// Reads up to size bytes: the next ones (ReadFromFile), or those at offset of a regular file
// (ReadFileAt), reading again after a read that a signal interrupted. The count read, 0 at the
// end, or -1 with errno set.
int64_t ReadFromFile(int fd, void* data, size_t size);
int64_t ReadFileAt(int fd, uint64_t offset, void* data, size_t size);
// Reads until buffer is full or the file ends. Returns false on a fault of a read; got is what
// arrived either way.
bool ReadFull(int fd, std::span<uint8_t> buffer, size_t& got);
// Writes up to size bytes in one write, writing again after one that a signal interrupted
// before it wrote anything. The count written, or -1 with errno set.
int64_t WriteToFile(int fd, const void* data, size_t size);
// Writes every byte to fd, writing again after a write that a signal interrupted and after one
// that took only part of the bytes. Returns how many bytes went out: all of them, or fewer when
// a write failed or wrote nothing. After a shortfall errno says why (EIO when a write wrote
// nothing without a fault of its own).
size_t WriteAll(int fd, std::span<const uint8_t> bytes);
size_t WriteAll(int fd, std::string_view text);
// Moves fd's position back to the file's start; false with errno set on failure.
bool RewindFile(int fd);
// Cuts a regular file open for writing to size bytes; false with errno set on failure.
bool CutFileTo(int fd, uint64_t size);
// Closes fd; false with errno set when the close reports a fault (of a write it finished).
bool CloseFile(int fd);
// A second descriptor of what fd is; on POSIX numbered above the standard ones and not handed to
// a program started from this one. -1 with errno set on failure.
int DuplicateFile(int fd);
// Makes the descriptor to one more name of what from is, closing what to was; false with errno
// set on failure.
bool ReplaceDescriptor(int from, int to);

// Gives from the name to, in place of a file that is there; false with errno set on failure.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveFile(const std::filesystem::path& path);

// --- The standard handles and the console -----------------------------------------------------

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Opens the null device on each of the standard descriptors 0, 1 and 2 that is closed, so that
// no file the program opens takes its number, and no message meant for standard error lands in
// it. (On Windows a handle that is missing is the console's, as DOS takes it: nothing is done.)
// On Windows the standard handles are set up before main: a program run from a console takes it
// for the handles it was not given, and they carry bytes as they are, UTF-8 to a console too.
void OpenClosedStandardHandles();
// Whether fd (standard input) has something to read, its end, or a fault that a read reports,
// waiting up to timeoutNs for it.
bool HostReadable(int fd, pc::TimeNs timeoutNs);
// Whether the process's standard error is a terminal that a user reads (not a file, a pipe, the
// null device or the journal that a desktop start leaves it).
bool StandardErrorIsTerminal();

// --- The process ------------------------------------------------------------------------------

int HostProcessId();
// Gives the memory that the process freed back to the system, where its allocator keeps it.
void ReturnFreeMemory();

// A shared library of the system's, opened by its file name and kept to the end of the process,
// its names its own; null, with error set to the loader's reason, when it cannot be. (POSIX;
// the Windows build links the libraries that others load.)
void* OpenSharedLibrary(const char* fileName, std::string& error);
// The address of the function name in a library that OpenSharedLibrary opened, as the loader
// gives it (a data pointer); null when it has none.
void* SharedLibraryFunction(void* library, const char* name);

// The host's requests that the program end: SIGINT, SIGTERM and SIGHUP (a terminal that went) on
// POSIX; Ctrl+C, Ctrl+Break and a closed console window on Windows. From BeginQuitRequests on
// they no longer end the process by themselves; TakeQuitRequest is true once one has arrived.
void BeginQuitRequests();
bool TakeQuitRequest();

// A thread for the host's own work (a video's encoder and the threads that its codec starts): the
// quit requests are blocked in it from its start, whenever it is made, so that they wait for the
// thread that takes them instead of ending the process by their default action there.
std::thread StartHostThread(std::function<void()> body);

// --- DOS's files ------------------------------------------------------------------------------
// The host's files as DOS reaches them (through the machine's pc::PcHost): an existing file
// opened by bare name in one directory, its bytes read, its file closed, whether a standard
// handle is the console, and the current directory's name. Directories are host paths as UTF-8
// text. A DOS file is a descriptor on POSIX and Windows, and a number of the browser side's own
// in the browser.

// Opens the entry called name (a bare name, matched whatever its case) in dir (the current
// directory when empty) for the DOS access mode. A directory or anything else that is not a
// plain file is refused with access denied, as is a write mode on a file that nobody may write;
// the file's reads wait for their bytes.
pc::HostFileOpen OpenDosFile(const std::string& dir, std::string_view name, uint8_t mode);
// Reads until buffer is full or the file ends; false on a fault of the host's read, with got
// what arrived either way.
bool ReadDosFile(int number, std::span<uint8_t> buffer, size_t& got);
void CloseDosFile(int number);
// Whether a standard handle is the console to DOS: a terminal (a console), a character device
// such as the null device, or no handle at all (fd below 0); a pipe, a regular file or a socket
// is redirected.
bool DosHandleIsConsole(int fd);
// The host's current directory by its name, for messages; nothing when the host cannot say.
std::optional<std::string> CurrentDirectoryName();

}  // namespace host
