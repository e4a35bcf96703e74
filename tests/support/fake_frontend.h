// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The frontend that tests play the window with: it keeps what the machine shows it and the
// titles it is given, and each idle wait hands back the next events that the test queued. A
// wait with nothing queued hands back nothing and leaves its time to the test's passTime (the
// window tests move their hand-moved clock on by it; headless, a wait is 0).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/frontend.h"

namespace test {

class FakeFrontend final : public host::Frontend {
 public:
  void Present(const pc::Frame& frame) override {
    ++presented;
    if (!keepShown) return;
    widths.push_back(frame.width);
    frames.push_back(frame);
  }

  host::FrontendEvents Idle(pc::TimeNs forNs) override {
    ++idles;
    if (!queued.empty()) {
      host::FrontendEvents events = std::move(queued.front());
      queued.pop_front();
      return events;
    }
    if (passTime) passTime(forNs);
    return {};
  }

  void SetTitle(const std::string& title) override { titles.push_back(title); }

  void ShowStopMessage(const std::string& title, const std::string& text,
                       const std::function<bool()>& quitRequested) override {
    static_cast<void>(quitRequested);
    stopBoxes.emplace_back(title, text);
  }

  // What the next wait hands back (nothing: a wait woken by something the machine does not
  // hear, as the pointer's moves are).
  void Queue(host::FrontendEvents events) { queued.push_back(std::move(events)); }
  void QueueKey(host::KeyPos pos, host::Modifiers mods = {}) {
    Queue({host::FrontendEvent::Key(pos, mods)});
  }
  void QueueClose() { Queue({host::FrontendEvent::Close()}); }
  void QueueShotRequest() { Queue({host::FrontendEvent::ShotRequest()}); }

  const std::string& Title() const {
    static const std::string none;
    return titles.empty() ? none : titles.back();
  }

  // A wait with nothing queued: called with the time it may last.
  std::function<void(pc::TimeNs forNs)> passTime;
  // Whether the frames shown are kept (whole, and their widths); a long run keeps only their
  // count.
  bool keepShown = true;

  std::deque<host::FrontendEvents> queued;
  long presented = 0;
  std::vector<int> widths;  // of each frame shown
  std::vector<pc::Frame> frames;
  std::vector<std::string> titles;
  std::vector<std::pair<std::string, std::string>> stopBoxes;  // each box's title and text
  long idles = 0;
};

}  // namespace test
