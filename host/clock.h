// The machine's clock, the one owner of time: monotonic nanoseconds, the time of day, and the
// waits that let time pass. Idle points wait for the next frame at --fps; a read of standard
// input waits for its bytes. The simulated clock (headless) jumps to each frame's deadline; the
// real clock sleeps in the host's event wait until the deadline or the first event. Both pace by
// the same absolute deadlines, so a headless run and a window cannot disagree about frames.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/dos.h"
#include "pc/pc_host.h"

namespace pc {

// How a clock runs: the frame rate of the idle points, and the time of day at the start.
struct ClockSettings {
  int fps = 70;  // kept within 1 to 1000
  // Nothing: 12:00:00 for the simulated clock, the host's time of day for the real one.
  std::optional<DosTime> startTime;
};

// What a clock's wait watches: the host's events (the window's keys and close, a quit request,
// bytes on a standard input being read).
class HostEvents {
 public:
  virtual ~HostEvents() = default;
  // Waits at most timeoutNs for the host's next events (0: takes only those already there) and
  // hands them on. True when one of them ends the wait early.
  virtual bool WaitForEvents(TimeNs timeoutNs) = 0;
};

class Clock {
 public:
  Clock(const ClockSettings& settings, TimeNs startNs, TimeNs startTimeOfDayNs);
  virtual ~Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Monotonic time.
  virtual TimeNs NowNs() const = 0;
  // The time of day in nanoseconds since midnight: the start's, moved on by the time since.
  virtual TimeNs TimeOfDayNs() const;

  // An idle point's wait: time passes until the next frame's deadline, or less when an event
  // ends the wait; the frame's deadline then stays for the next wait. True when the frame was
  // reached. Deadlines are absolute: frame n ends n periods after the pacing's start, which
  // starts afresh when the program is several frames behind.
  bool WaitForFrame(HostEvents& events);
  // The wait of a read of standard input, whose bytes come in the host's own time: true when a
  // frame was reached meanwhile.
  virtual bool WaitForInput(HostEvents& events) = 0;

 protected:
  // Lets time pass until deadlineNs, or less when events end the wait early; true when the
  // deadline was reached.
  virtual bool PassTime(TimeNs deadlineNs, HostEvents& events) = 0;

 private:
  int64_t Deadline(int64_t frames) const;

  int fps_;
  TimeNs periodNs_;
  TimeNs startNs_;
  TimeNs startTimeOfDayNs_;
  TimeNs pacingBaseNs_;
  int64_t pacingFrames_ = 0;
};

// Headless: time is the sum of the frames waited for, and nothing else moves it.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(const ClockSettings& settings = {});
  TimeNs NowNs() const override { return nowNs_; }
  // Standard input is read in real time: the wait looks at the host's events for a while and
  // lets no simulated time pass.
  bool WaitForInput(HostEvents& events) override;

 private:
  bool PassTime(TimeNs deadlineNs, HostEvents& events) override;

  TimeNs nowNs_ = 0;
};

// A window: the host's steady clock; waits sleep in the host's event wait.
class RealClock : public Clock {
 public:
  explicit RealClock(const ClockSettings& settings);
  TimeNs NowNs() const override;
  // The frames go on while the input is awaited, so the display stays live.
  bool WaitForInput(HostEvents& events) override { return WaitForFrame(events); }

 protected:
  // For a clock with another time source (tests): start is NowNs() at construction.
  RealClock(const ClockSettings& settings, TimeNs startNs);

 private:
  bool PassTime(TimeNs deadlineNs, HostEvents& events) override;
};

}  // namespace pc
