// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/quit_signals.h"

#include <ctime>

#include "host/os/os.h"

namespace host {

namespace {

constexpr pc::TimeNs kLookEveryNs = 5 * 1000000;

// A clock read that costs next to nothing: the coarse clock's few milliseconds of resolution are
// all that the spacing of the looks needs.
#ifdef CLOCK_MONOTONIC_COARSE
constexpr clockid_t kSpacingClock = CLOCK_MONOTONIC_COARSE;
#else
constexpr clockid_t kSpacingClock = CLOCK_MONOTONIC;
#endif

}  // namespace

QuitSignals::QuitSignals() {
  BeginQuitRequests();
}

bool QuitSignals::Requested() {
  if (requested_) return true;
  timespec now{};
  clock_gettime(kSpacingClock, &now);
  const pc::TimeNs nowNs = int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
  if (lastLookNs_ != INT64_MIN && nowNs - lastLookNs_ < kLookEveryNs) return false;
  lastLookNs_ = nowNs;
  requested_ = TakeQuitRequest();
  return requested_;
}

}  // namespace host
