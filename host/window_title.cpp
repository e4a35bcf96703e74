#include "host/window_title.h"

#include <utility>

namespace pc {

void WindowTitle::ShowMessage(std::string message, int64_t nowNs) {
  message_ = std::move(message);
  showingMessage_ = true;
  messageEndNs_ = nowNs + kMessageNs;
}

bool WindowTitle::MessageEnded(int64_t nowNs) {
  if (!showingMessage_ || nowNs < messageEndNs_) return false;
  showingMessage_ = false;
  message_.clear();
  return true;
}

}  // namespace pc
