#include "host/quit_signals.h"

#include <pthread.h>

#include <ctime>

namespace pc {

namespace {

constexpr TimeNs kLookEveryNs = 5 * 1000000;

// A clock read that costs next to nothing: the coarse clock's few milliseconds of resolution are
// all that the spacing of the looks needs.
#ifdef CLOCK_MONOTONIC_COARSE
constexpr clockid_t kSpacingClock = CLOCK_MONOTONIC_COARSE;
#else
constexpr clockid_t kSpacingClock = CLOCK_MONOTONIC;
#endif

}  // namespace

QuitSignals::QuitSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

bool QuitSignals::Requested() {
  if (requested_) return true;
  timespec now{};
  clock_gettime(kSpacingClock, &now);
  const TimeNs nowNs = int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
  if (lastLookNs_ != INT64_MIN && nowNs - lastLookNs_ < kLookEveryNs) return false;
  lastLookNs_ = nowNs;
  const timespec noWait{};
  requested_ = sigtimedwait(&signals_, nullptr, &noWait) > 0;
  return requested_;
}

}  // namespace pc
