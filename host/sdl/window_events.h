// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window's events: key-downs for the machine in the host's terms, the window's own keys
// (Alt+Enter toggles full screen, F12 asks for a shot), closing, the redraws that exposes and
// resizes call for, and the pointer, hidden over the picture and shown over the bars.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/frontend.h"
#include "host/letterbox.h"

namespace host {

// Where the picture is, for the pointer.
struct PictureArea {
  bool shown = false;  // a frame is on the screen
  Letterbox box;
  int outputWidth_px = 0, outputHeight_px = 0;
};

// What one of SDL's events comes to.
struct HandledEvent {
  std::optional<FrontendEvent> forMachine;  // a key, a shot request or the close, if it is one
  bool redraw = false;                      // the window must be drawn again whole
};

class WindowEvents {
 public:
  explicit WindowEvents(SDL_Window* window) : window_(window) {}

  // Handles one event: the window's own part here, and what the machine must hear returned.
  HandledEvent Handle(const SDL_Event& event, const PictureArea& area);
  // Full screen on and off (Alt+Enter, a controller's guide button).
  void ToggleFullscreen();

 private:
  HandledEvent HandleKey(const SDL_KeyboardEvent& key);
  // The close, the first time the user asks for it.
  HandledEvent Close();
  bool HandleWindowEvent(const SDL_WindowEvent& event, const PictureArea& area);
  void UpdatePointer(int x, int y, const PictureArea& area);

  SDL_Window* window_;
  bool pointerHidden_ = false;
  bool closeSent_ = false;
};

}  // namespace host
