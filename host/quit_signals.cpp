// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/quit_signals.h"

#include "host/os/os.h"

namespace host {

namespace {

constexpr pc::TimeNs kLookEveryNs = 5 * 1000000;

}  // namespace

QuitSignals::QuitSignals() {
  BeginQuitRequests();
}

bool QuitSignals::Requested() {
  if (requested_) return true;
  // A clock read that costs next to nothing: the coarse clock's few milliseconds of resolution
  // are all that the spacing of the looks needs.
  const pc::TimeNs nowNs = CoarseSteadyNs();
  if (lastLookNs_ != INT64_MIN && nowNs - lastLookNs_ < kLookEveryNs) return false;
  lastLookNs_ = nowNs;
  requested_ = TakeQuitRequest();
  return requested_;
}

}  // namespace host
