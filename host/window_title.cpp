// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/window_title.h"

#include <utility>

namespace host {

// A message shown while another still stands replaces it, and the time starts afresh from nowNs.
void WindowTitle::ShowMessage(std::string message, pc::TimeNs nowNs) {
  message_ = std::move(message);
  showingMessage_ = true;
  messageEndNs_ = nowNs + kMessageNs;
}

bool WindowTitle::MessageEnded(pc::TimeNs nowNs) {
  // The end itself counts as over: shown at 5 s, a message goes at 7 s.
  if (!showingMessage_ || nowNs < messageEndNs_) return false;
  showingMessage_ = false;
  message_.clear();
  return true;
}

}  // namespace host
