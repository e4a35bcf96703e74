// The one narrow seam between the PC and whatever shows it: the headless frontend, the SDL2
// window and the browser canvas implement it; machine.* is its only user. A frontend keeps no
// time of its own: the machine's clock says how long a wait may last.
#pragma once

#include <cstdint>
#include <string>

#include "pc/keyboard.h"
#include "pc/pc_host.h"
#include "pc/scanout.h"

namespace pc {

// What a frontend hands to the machine while it waits.
class FrontendSink {
 public:
  virtual ~FrontendSink() = default;
  // A key-down (a repeat included), already in the host's terms.
  virtual void OnKey(KeyPos pos, Modifiers mods, char32_t layoutChar) = 0;
  // The user closed the window (or the host asked the program to end).
  virtual void OnClose() = 0;
  // A shot the user asked for (F12 in the window): the machine writes the current screen.
  virtual void OnShotRequest() = 0;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows a frame; called only when the picture may have changed.
  virtual void Present(const Frame& frame) = 0;
  // Hands the events that are waiting to sink; when none is, first waits up to timeoutNs for
  // one (0: no wait). Returns after the first events or the time-out, whichever comes first;
  // the clock that called decides whether to wait on. A headless frontend returns at once.
  virtual void WaitEvents(TimeNs timeoutNs, FrontendSink& sink) = 0;
  // The program's name, for window titles and shot file names.
  virtual void SetTitle(const std::string& title) { (void)title; }
};

}  // namespace pc
