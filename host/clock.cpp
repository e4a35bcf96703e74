// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/clock.h"

#include <algorithm>

#include "host/os/os.h"

namespace host {

namespace {

// A program this many frames late has been busy, not slow: pacing starts afresh from now
// instead of racing through the missed frames.
constexpr int64_t kResyncFrames = 4;

pc::TimeNs TimeOfDayToNs(const pc::DosTime& t) {
  return pc::TimeOfDayNsOf(t) % pc::kNsPerDay;
}

int ClampedFps(int fps) {
  return std::clamp(fps, 1, 1000);
}

}  // namespace

Clock::Clock(const ClockSettings& settings, pc::TimeNs startNs, pc::TimeNs startTimeOfDayNs)
    : fps_(ClampedFps(settings.fps)),
      periodNs_(pc::kNsPerSecond / fps_),
      startNs_(startNs),
      startTimeOfDayNs_(startTimeOfDayNs),
      pacingBaseNs_(startNs) {}

pc::TimeNs Clock::TimeOfDayNs() const {
  const int64_t elapsed = std::max<int64_t>(NowNs() - startNs_, 0);
  return (startTimeOfDayNs_ + elapsed % pc::kNsPerDay) % pc::kNsPerDay;
}

pc::TimeNs Clock::Deadline(int64_t frames) const {
  return pacingBaseNs_ + frames * pc::kNsPerSecond / fps_;
}

pc::TimeNs Clock::NextDeadline() {
  const pc::TimeNs now = NowNs();
  if (now - Deadline(pacingFrames_ + 1) > kResyncFrames * periodNs_) {
    pacingBaseNs_ = now;
    pacingFrames_ = 0;
  }
  return Deadline(pacingFrames_ + 1);
}

void Clock::DeadlineReached() {
  // Whole seconds move into the base, so the products in Deadline stay small in long runs.
  if (++pacingFrames_ >= fps_) {
    pacingFrames_ -= fps_;
    pacingBaseNs_ += pc::kNsPerSecond;
  }
}

SimulatedClock::SimulatedClock(const ClockSettings& settings)
    : Clock(settings, 0,
            settings.startTime ? TimeOfDayToNs(*settings.startTime)
                               : TimeOfDayToNs(pc::DosTime{12, 0, 0, 0})) {}

RealClock::RealClock(const ClockSettings& settings) : RealClock(settings, SteadyNs()) {}

RealClock::RealClock(const ClockSettings& settings, pc::TimeNs startNs)
    : Clock(settings, startNs,
            settings.startTime ? TimeOfDayToNs(*settings.startTime) : HostTimeOfDayNs()) {}

pc::TimeNs RealClock::NowNs() const {
  return SteadyNs();
}

}  // namespace host
