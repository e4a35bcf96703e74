// The window's events: key-downs handed to the machine in the host's terms, the window's own
// keys (Alt+Enter toggles full screen, F12 asks for a shot), closing, the redraws that exposes
// and resizes call for, and the pointer, hidden over the picture and shown over the bars.
#pragma once

#include <SDL.h>

#include "host/frontend.h"
#include "host/letterbox.h"

namespace pc {

// Where the picture is, for the pointer.
struct PictureArea {
  bool shown = false;  // a frame is on the screen
  Letterbox box;
  int outputWidth_px = 0, outputHeight_px = 0;
};

class WindowEvents {
 public:
  explicit WindowEvents(SDL_Window* window) : window_(window) {}

  // Handles one event: keys, shot requests and closing go to sink. Returns true when the
  // window must be drawn again whole.
  bool Handle(const SDL_Event& event, FrontendSink& sink, const PictureArea& area);

 private:
  bool HandleKey(const SDL_KeyboardEvent& key, FrontendSink& sink);
  bool HandleWindowEvent(const SDL_WindowEvent& event, const PictureArea& area);
  void UpdatePointer(int x, int y, const PictureArea& area);
  void ToggleFullscreen();

  SDL_Window* window_;
  bool pointerHidden_ = false;
  bool closeSent_ = false;
};

}  // namespace pc
