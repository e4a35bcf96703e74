/*
 * Blocks SIGINT and SIGTERM so they stay pending, then polls for one without waiting and remembers
 * it once it is found.
 */
#include "platform/quit_signals.h"

#include <pthread.h>

#include <ctime>

namespace pc {

QuitSignals::QuitSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

bool QuitSignals::Requested() {
  if (!requested_) {
    const timespec noWait{};
    requested_ = sigtimedwait(&signals_, nullptr, &noWait) > 0;
  }
  return requested_;
}

}  // namespace pc
