/*
 * Reads the standard library's monotonic clock as nanoseconds from an arbitrary epoch.
 */
#include "platform/clock.h"

#include <chrono>

namespace pc {

int64_t SteadyClock::NowNs() const {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace pc
