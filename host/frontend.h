// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The one narrow seam between the PC and whatever shows it: the headless frontend, the SDL2
// window and the browser canvas implement it. The machine of a run idles on it and shows its
// frames; the runner only asks it to show a stop message (ShowStopMessage). The machine calls
// down and the frontend answers with values: it shows the frames it is given, and when the
// machine idles on it, it hands back what the user did meanwhile. A frontend keeps no time of
// its own: the machine's clock says how long it may idle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/key_table.h"
#include "pc/pc_host.h"
#include "pc/scanout.h"

namespace host {

// One thing the user did, as a frontend hands it back from an idle wait.
struct FrontendEvent {
  enum class Kind {
    kKey,          // a key-down (a repeat included), already in the host's terms
    kClose,        // the user closed the window (or the page asked the program to end)
    kShotRequest,  // F12 in the window: the machine writes the current screen
  };
  Kind kind = Kind::kKey;
  // Of a kKey: where the key is, the modifiers, and the letter that the host's layout puts on
  // it (0 when it is no letter key).
  KeyPos pos = KeyPos::kNone;
  Modifiers mods{};
  char32_t layoutChar = 0;

  static FrontendEvent Key(KeyPos pos, Modifiers mods = {}, char32_t layoutChar = 0) {
    return FrontendEvent{Kind::kKey, pos, mods, layoutChar};
  }
  static FrontendEvent Close() { return FrontendEvent{Kind::kClose}; }
  static FrontendEvent ShotRequest() { return FrontendEvent{Kind::kShotRequest}; }
};

// What the user did during one idle wait, in the order it happened.
using FrontendEvents = std::vector<FrontendEvent>;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows a frame; called only when the picture may have changed.
  virtual void Present(const pc::Frame& frame) = 0;
  // Idles up to forNs (0: not at all) and returns what the user did meanwhile. It returns as
  // soon as the host has something to say, which may be nothing the machine hears (a redraw,
  // the pointer); the machine decides whether to idle on. A headless frontend returns at once.
  virtual FrontendEvents Idle(pc::TimeNs forNs) = 0;
  // The window's title: the program's name, or for a while what a shot request came to.
  virtual void SetTitle(const std::string& title) { (void)title; }
  // The message with which a program stopped, for a user who has no terminal to read it on (one
  // who started it from the desktop): a window shows it in a box of the desktop, titled title,
  // and returns when the user dismisses it, or when quitRequested() turns true (SIGINT, SIGTERM),
  // having closed the box. Headless and in the page there is nowhere else to show it, and
  // nothing happens.
  virtual void ShowStopMessage(const std::string& title, const std::string& text,
                               const std::function<bool()>& quitRequested) {
    (void)title;
    (void)text;
    (void)quitRequested;
  }
};

}  // namespace host
