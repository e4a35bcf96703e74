// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The headless frontend: no window and no real keyboard; it runs with the simulated clock.
#pragma once

#include "host/frontend.h"

namespace host {

class HeadlessFrontend final : public Frontend {
 public:
  void Present(const pc::Frame& frame) override {
    (void)frame;
    ++presented_;
  }
  // Nobody is there to do anything, and simulated time does not wait.
  FrontendEvents Idle(pc::TimeNs forNs) override {
    (void)forNs;
    return {};
  }
  long Presented() const { return presented_; }

 private:
  long presented_ = 0;
};

}  // namespace host
