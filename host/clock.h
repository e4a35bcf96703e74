// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The machine's clock, the one owner of time: monotonic nanoseconds, the time of day, and the
// deadlines of the frames at --fps. It waits for nothing itself: the machine idles on its
// frontend until the deadline the clock gives. The simulated clock (headless) is the deadlines
// reached, so its time jumps from one to the next; the real clock is the host's steady clock.
// Both pace by the same absolute deadlines, so a headless run and a window cannot disagree
// about frames.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/dos.h"
#include "pc/pc_host.h"

namespace host {

// How a clock runs: the frame rate of the idle points, and the time of day at the start.
struct ClockSettings {
  int fps = 70;  // kept within 1 to 1000
  // Nothing: 12:00:00 for the simulated clock, the host's time of day for the real one.
  std::optional<pc::DosTime> startTime;
};

class Clock {
 public:
  Clock(const ClockSettings& settings, pc::TimeNs startNs, pc::TimeNs startTimeOfDayNs);
  virtual ~Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Monotonic time.
  virtual pc::TimeNs NowNs() const = 0;
  // The time of day in nanoseconds since midnight: the start's, moved on by the time since.
  virtual pc::TimeNs TimeOfDayNs() const;
  // The time since the clock started: the run's time, which a video's frames are stamped with.
  pc::TimeNs SinceStartNs() const { return NowNs() - startNs_; }
  // Whether time is simulated: it is then the deadlines reached, and no wait blocks the host.
  virtual bool Simulated() const = 0;

  // The deadline of the next frame, for an idle point's wait. Deadlines are absolute: frame n
  // ends n periods after the pacing's start, which starts afresh from now when the program is
  // several frames behind. A wait cut short keeps its deadline for the next one.
  pc::TimeNs NextDeadline();
  // The wait reached the deadline that NextDeadline gave: the frame after it is due next.
  void DeadlineReached();

 protected:
  // The deadline reached last (the pacing's start before the first).
  pc::TimeNs LastDeadline() const { return Deadline(pacingFrames_); }

 private:
  pc::TimeNs Deadline(int64_t frames) const;

  int fps_;
  pc::TimeNs periodNs_;
  pc::TimeNs startNs_;
  pc::TimeNs startTimeOfDayNs_;
  pc::TimeNs pacingBaseNs_;
  int64_t pacingFrames_ = 0;
};

// Headless: time is the sum of the frames waited for, and nothing else moves it.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(const ClockSettings& settings = {});
  pc::TimeNs NowNs() const override { return LastDeadline(); }
  bool Simulated() const override { return true; }
};

// A window: the host's steady clock, which moves while the machine idles on its frontend.
class RealClock : public Clock {
 public:
  explicit RealClock(const ClockSettings& settings);
  pc::TimeNs NowNs() const override;
  bool Simulated() const override { return false; }

 protected:
  // For a clock with another time source (tests): start is NowNs() at construction.
  RealClock(const ClockSettings& settings, pc::TimeNs startNs);
};

}  // namespace host
