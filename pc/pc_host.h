// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What a PC asks of whatever runs it: the machine of a run (machine.h), or a test's stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

// A moment or a span of time in nanoseconds: the clock's monotonic time, the time of day since
// midnight, a wait's time-out. Both sides of the seam count time in it.
using TimeNs = int64_t;

inline constexpr TimeNs kNsPerMs = 1000000;
inline constexpr TimeNs kNsPerSecond = 1000 * kNsPerMs;
inline constexpr TimeNs kNsPerHundredth = kNsPerSecond / 100;
inline constexpr TimeNs kNsPerDay = TimeNs{86400} * kNsPerSecond;

// A time of day as hours, minutes, seconds and the nanoseconds past the second, in nanoseconds
// since midnight.
constexpr TimeNs TimeOfDayNs(int hours, int minutes, int seconds, TimeNs ns = 0) {
  return ((TimeNs{hours} * 60 + minutes) * 60 + seconds) * kNsPerSecond + ns;
}

// What the host says of an open of one of its files for DOS (PcHost::OpenHostFile).
struct HostFileOpen {
  int file = -1;          // the host's file, owned by the caller when not below 0
  uint16_t error = 0;     // a DOS error number; 0 with file set
  bool notThere = false;  // no such entry here: the next directory is looked in
  // Why the host refused an entry that is there, for the host's messages: its path and the
  // reason ("PLASPIC.DAT: is a directory"); empty otherwise.
  std::string refusal;
};

class PcHost {
 public:
  virtual ~PcHost() = default;
  // An idle point (Pc::PeekWhileWaiting). May end the program (EndRunningProgram).
  virtual void Idle() = 0;
  // One byte from the host's standard input, waiting for it with the display live; nothing at
  // the end of the input. May end the program.
  virtual std::optional<uint8_t> ReadStdinByte() = 0;
  // The time of day, in nanoseconds since midnight.
  virtual TimeNs TimeOfDayNs() const = 0;
  // Shows a stop message to the user outside the screen (Pc::LeaveStopMessage).
  virtual void LeaveStopMessage(std::string_view text) = 0;
  // A line of a stop message that asks the user for a key (Pc::LeaveStopPrompt).
  virtual void LeaveStopPrompt(std::string_view line) = 0;
  // Sets the exit code of a run that ends because the window closed (Pc::SetCloseExitCode).
  virtual void SetCloseExitCode(int code) = 0;

  // The host's files, as DOS finds them by bare name. Opens the entry called name (matched
  // whatever its case) in dir, a host path as UTF-8 text (the current directory when empty), for
  // the DOS access mode; anything that is not a plain file is refused with access denied, as is
  // a write mode on a file that nobody may write.
  virtual HostFileOpen OpenHostFile(const std::string& dir, std::string_view name,
                                    uint8_t mode) = 0;
  // Reads until buffer is full or the file ends; false on a fault of the host's read, with got
  // what arrived either way.
  virtual bool ReadHostFile(int file, std::span<uint8_t> buffer, size_t& got) = 0;
  virtual void CloseHostFile(int file) = 0;
  // Whether the host descriptor fd of a standard handle is the console to DOS: a terminal, a
  // character device such as the null device, or no handle at all (below 0); a pipe, a regular
  // file or a socket is redirected.
  virtual bool HostHandleIsConsole(int fd) const = 0;
  // The host's current directory by its name, for messages; nothing when the host cannot say.
  virtual std::optional<std::string> HostCurrentDirectory() const = 0;
  // Writes bytes to the host's standard output, all of them or as many as it takes.
  virtual void WriteStdout(std::span<const uint8_t> bytes) = 0;
};

}  // namespace pc
