#include "host/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pc {

namespace {

constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kNsPerDay = int64_t{86400} * kNsPerSecond;
// A program this many frames late has been busy, not slow: pacing starts afresh from now
// instead of racing through the missed frames.
constexpr int64_t kResyncFrames = 4;
// How long a headless wait for standard input watches the host's events before the reader
// looks again (at a quit request, among others).
constexpr TimeNs kInputWatchNs = 100 * 1000000;

TimeNs SteadyNowNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

TimeNs TimeOfDayToNs(const DosTime& t) {
  const int64_t ns = ((int64_t{t.hours} * 60 + t.minutes) * 60 + t.seconds) * kNsPerSecond +
                     int64_t{t.hundredths} * (kNsPerSecond / 100);
  return ns % kNsPerDay;
}

TimeNs HostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  return ((int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * kNsPerSecond +
         now.tv_nsec;
}

int ClampedFps(int fps) {
  return std::clamp(fps, 1, 1000);
}

}  // namespace

Clock::Clock(const ClockSettings& settings, TimeNs startNs, TimeNs startTimeOfDayNs)
    : fps_(ClampedFps(settings.fps)),
      periodNs_(kNsPerSecond / fps_),
      startNs_(startNs),
      startTimeOfDayNs_(startTimeOfDayNs),
      pacingBaseNs_(startNs) {}

TimeNs Clock::TimeOfDayNs() const {
  const int64_t elapsed = std::max<int64_t>(NowNs() - startNs_, 0);
  return (startTimeOfDayNs_ + elapsed % kNsPerDay) % kNsPerDay;
}

int64_t Clock::Deadline(int64_t frames) const {
  return pacingBaseNs_ + frames * kNsPerSecond / fps_;
}

bool Clock::WaitForFrame(HostEvents& events) {
  const int64_t now = NowNs();
  int64_t deadline = Deadline(pacingFrames_ + 1);
  if (now - deadline > kResyncFrames * periodNs_) {
    pacingBaseNs_ = now;
    pacingFrames_ = 0;
    deadline = Deadline(1);
  }
  if (!PassTime(deadline, events)) return false;
  // Whole seconds move into the base, so the products above stay small in long runs.
  if (++pacingFrames_ >= fps_) {
    pacingFrames_ -= fps_;
    pacingBaseNs_ += kNsPerSecond;
  }
  return true;
}

SimulatedClock::SimulatedClock(const ClockSettings& settings)
    : Clock(settings, 0,
            settings.startTime ? TimeOfDayToNs(*settings.startTime)
                               : TimeOfDayToNs(DosTime{12, 0, 0, 0})) {}

bool SimulatedClock::PassTime(TimeNs deadlineNs, HostEvents&) {
  nowNs_ = std::max(nowNs_, deadlineNs);
  return true;
}

bool SimulatedClock::WaitForInput(HostEvents& events) {
  events.WaitForEvents(kInputWatchNs);
  return false;
}

RealClock::RealClock(const ClockSettings& settings) : RealClock(settings, SteadyNowNs()) {}

RealClock::RealClock(const ClockSettings& settings, TimeNs startNs)
    : Clock(settings, startNs,
            settings.startTime ? TimeOfDayToNs(*settings.startTime) : HostTimeOfDayNs()) {}

TimeNs RealClock::NowNs() const {
  return SteadyNowNs();
}

bool RealClock::PassTime(TimeNs deadlineNs, HostEvents& events) {
  for (;;) {
    const int64_t now = NowNs();
    if (now >= deadlineNs) {
      // Nothing more to wait for; the events already there are taken all the same, so that a
      // program behind time still hears its window.
      events.WaitForEvents(0);
      return true;
    }
    if (events.WaitForEvents(deadlineNs - now)) return NowNs() >= deadlineNs;
  }
}

}  // namespace pc
