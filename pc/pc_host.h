// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What a PC asks of whatever runs it: the machine of a run (machine.h), or a test's stand-in.
#pragma once

#include <cstdint>
#include <optional>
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
};

}  // namespace pc
