// The machine's clock: monotonic nanoseconds, simulated (headless) or steady (a window).
#pragma once

#include <cstdint>

namespace pc {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowNs() const = 0;
  // Simulated clocks jump to the deadline; real clocks leave waiting to the frontend.
  virtual void AdvanceTo(int64_t deadlineNs) = 0;
};

class SimulatedClock final : public Clock {
 public:
  int64_t NowNs() const override { return now_; }
  void AdvanceTo(int64_t deadlineNs) override {
    if (deadlineNs > now_) now_ = deadlineNs;
  }

 private:
  int64_t now_ = 0;
};

class SteadyClock final : public Clock {
 public:
  int64_t NowNs() const override;
  void AdvanceTo(int64_t) override {}
};

}  // namespace pc
