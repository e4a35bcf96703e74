// What a PC asks of whatever runs it: the machine of a run (machine.h), or a test's stand-in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

class PcHost {
 public:
  virtual ~PcHost() = default;
  // An idle point (Pc::PeekWhileWaiting). May end the program (throws ProgramEnd).
  virtual void Idle() = 0;
  // One byte from the host's standard input, waiting for it with the display live; nothing at
  // the end of the input. May end the program.
  virtual std::optional<uint8_t> ReadStdinByte() = 0;
  // The time of day, in nanoseconds since midnight.
  virtual int64_t TimeOfDayNs() const = 0;
  // Pc::LeaveStopMessage and Pc::SetCloseExitCode.
  virtual void CopyStopMessage(std::string_view text) = 0;
  virtual void ChangeCloseExitCode(int code) = 0;
};

}  // namespace pc
