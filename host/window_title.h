// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window's title: the program's own ("ZORB VELK #1 — walker"), or for a while a message in
// its place, such as the outcome of an F12 shot. The machine owns the time: it says when the
// message was shown and asks at its idle points whether the title is due to change back.
#pragma once

#include <string>
#include <utility>

#include "pc/pc_host.h"

namespace host {

class WindowTitle {
 public:
  static constexpr pc::TimeNs kMessageNs = 2'000'000'000;  // how long a message stands

  explicit WindowTitle(std::string title) : title_(std::move(title)) {}

  // What the title shows now.
  const std::string& Shown() const { return showingMessage_ ? message_ : title_; }
  // Shows message from nowNs on, for kMessageNs.
  void ShowMessage(std::string message, pc::TimeNs nowNs);
  // True once, when a message has stood its time: the title is its own again.
  bool MessageEnded(pc::TimeNs nowNs);

 private:
  std::string title_;
  std::string message_;
  bool showingMessage_ = false;
  pc::TimeNs messageEndNs_ = 0;
};

}  // namespace host
