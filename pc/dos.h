// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS (interrupt 21h) as the programs see it: files by bare name with DOS error numbers, the
// time of day, device information of the standard handles, console input and output, the
// Ctrl-Break checking state, interrupt vectors and program end.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace pc {

class Pc;

// DOS error numbers.
namespace doserr {
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kInvalidFunction = 1;
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kTooManyOpenFiles = 4;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kInvalidHandle = 6;
inline constexpr uint16_t kInvalidAccessCode = 12;
inline constexpr uint16_t kReadFault = 30;
}  // namespace doserr

// Access modes of function 3Dh.
namespace access {
inline constexpr uint8_t kRead = 0;
inline constexpr uint8_t kWrite = 1;
inline constexpr uint8_t kReadWrite = 2;
}  // namespace access

enum class FileOp { kOpen, kRead, kClose };

// Makes the n-th call (counting from 1, over the whole run) of one file operation fail with
// a chosen DOS error. Reads and closes of the standard handles are not counted.
struct DosFault {
  FileOp op = FileOp::kOpen;
  int call = 1;
  uint16_t error = doserr::kReadFault;
};

// How the host's standard handles look to DOS; set from the real descriptors by default. A
// descriptor below 0 is no handle at all (a closed handle: the console, and no input).
struct HostHandles {
  int stdinFd = 0;
  int stdoutFd = 1;
  int stderrFd = 2;
  // Overrides of the device-information rule, for tests.
  std::optional<bool> stdinIsConsole;
  std::optional<bool> stdoutIsConsole;
};

struct DosTime {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// A time of day (0 up to a day's nanoseconds) as DOS gives it: cut, not rounded, to hundredths.
DosTime DosTimeOf(TimeNs timeOfDayNs);
// A DOS time of day in nanoseconds since midnight.
TimeNs TimeOfDayNsOf(const DosTime& time);

// The interrupt vectors a run-time library replaces at start and gives back at its end,
// kept as a record of segment:offset values.
struct InterruptVectors {
  std::map<uint8_t, uint32_t> vectors;
};

class Dos {
 public:
  static constexpr uint16_t kStdin = 0, kStdout = 1, kStderr = 2;

  // Standard input and the time of day come from host; the other files from the host's
  // directories, searchDirs (host paths as UTF-8 text) after the current one.
  Dos(Pc& pc, PcHost& host, const HostHandles& handles, std::vector<std::string> searchDirs);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // 30h: major version in the low byte, minor in the high byte. Not static: the programs call
  // their PC's DOS, as for every function, through Pc::dos().
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static): a call of the PC's DOS
  uint16_t Version() const { return 0x0005; }

  // 3Dh: opens an existing file by bare name. The name ends at a NUL byte, as DOS reads it,
  // and matches a directory entry whatever its case (the first in the host's order). It is
  // looked up among the memory files, in the current directory, then in each search directory;
  // a name with a directory or drive part is refused (error 3). A directory, or anything else
  // that is not a plain file, is refused (5); so is a write mode on a file that the host will
  // not open for writing or that nobody may write (DOS's read-only attribute). The first match
  // decides: a refused file is not looked for further on. Returns 0 or a DOS error number.
  uint16_t Open(std::string_view name, uint8_t accessMode, uint16_t& handle);
  // 3Fh: reads up to buffer.size() bytes; count is what arrived (fewer at the end of the file).
  // Handle 0 reads the host's standard input and waits as that read waits.
  uint16_t Read(uint16_t handle, std::span<uint8_t> buffer, uint16_t& count);
  // 3Eh: closes a handle. Returns 0 or a DOS error number.
  uint16_t Close(uint16_t handle);
  // Closes every file that the program left open, as DOS does when a program ends. Whatever
  // runs the PC calls it at the run's end, while its host can still close its files; the files
  // that DOS still holds when it goes are given back to the host then.
  void CloseAll();

  // Where Open looks a file up on the host, in its order, for the host's messages: the current
  // directory's path, then each search directory's ("/home/a (the current directory), /b").
  std::string LookupPlaces() const;
  // Why the host refused the file that the last Open found, for the host's messages ("PLASPIC.DAT:
  // is a directory"); empty when the last Open was not refused so.
  const std::string& LastOpenRefusal() const { return lastOpenRefusal_; }

  // 2Ch: the time of day, from the host's clock.
  DosTime GetTime() const;

  // 44h/00h: whether the handle is the console device. A pipe, a regular file or a socket is
  // redirected; a terminal, a null device or a closed handle is the console.
  bool IsConsole(uint16_t handle) const;

  // 02h/06h: one character to standard output: the screen through the BIOS teletype when it is
  // the console, the host's standard output otherwise.
  void ConsoleOut(uint8_t ch);
  void ConsoleOut(std::string_view text);
  // Writes a stop message to standard output. When that is the screen, the message is also
  // left for the user (Pc::LeaveStopMessage); redirected output holds it already.
  void LeaveStopMessage(std::string_view text);
  // 07h: waits for a key from the keyboard and returns its character code, no echo; an
  // extended key returns 0 and its scan code on the next call. Each moment without a key is
  // an idle point.
  uint8_t ReadKeyNoEcho();
  // 0Ch: empties the keyboard buffer (before a 07h read with AX=0C07h).
  void FlushKeyboard();

  // 33h: the Ctrl-Break checking state.
  bool BreakChecking() const { return breakChecking_; }
  void SetBreakChecking(bool on) { breakChecking_ = on; }

  // 35h/25h.
  InterruptVectors SaveVectors(std::span<const uint8_t> numbers) const;
  void RestoreVectors(const InterruptVectors& saved);
  void SetVector(uint8_t number, uint32_t value) { vectors_[number] = value; }
  uint32_t GetVector(uint8_t number) const;

  // 4Ch: ends the program with the exit code (EndRunningProgram).
  [[noreturn]] void Exit(uint8_t code);

 private:
  struct OpenFile;
  bool FaultDue(FileOp op, uint16_t& error);
  // Open's search of the host: the name's entry in the current directory, then in each search
  // directory, opened for file.mode into file. Returns 0 or a DOS error number.
  uint16_t OpenOnHost(std::string_view name, OpenFile& file);

  // The file layer's test seams reach the memory files, the search directories and the
  // faults from outside; the programs do not (dos_seams.h).
  friend class DosSeams;

  Pc& pc_;
  PcHost& host_;
  HostHandles handles_;
  std::map<std::string, std::vector<uint8_t>> memoryFiles_;
  std::vector<std::string> searchDirs_;
  std::string lastOpenRefusal_;
  std::vector<DosFault> faults_;
  std::array<int, 3> opCounts_{};
  std::map<uint16_t, std::unique_ptr<OpenFile>> files_;
  bool breakChecking_ = true;
  KeyCharacterReader keyReads_;
  std::map<uint8_t, uint32_t> vectors_;
};

}  // namespace pc
