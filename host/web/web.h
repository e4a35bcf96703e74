// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser frontend: the PC's screen on a page's <canvas>, its keyboard from the page's key
// events, and idle points that hand the browser its turn until the next frame.
//
// The program runs straight through as it does natively; built with Asyncify, each wait
// (emscripten_sleep) unwinds it to the browser's event loop and resumes it at the deadline.
// It meets the page on its Module object:
//   Module.canvas                  the canvas each frame is put on (putImageData, of the rows
//                                  that changed), resized to the frame's size
//   Module.onFrame(w, h, num, den) called after each frame, with the pixel aspect
//   Module.zvKeys                  an array of {code, key, bits} the page pushes key-downs to
//                                  (KeyboardEvent.code and .key, dommod bits); taken in order
//                                  at the program's idle points
//   Module.zvClose = true          ends the program as closing the window does
//   Module.zvPads                  an array of the page's gamepads as they stood at each display
//                                  frame that changed them: per frame an array of {index,
//                                  held, x, y}, held the PadControl bits (host/gamepad_map.h) of
//                                  its buttons, x and y its left stick in [-32767, 32767]
//   Module.onPadGuide()            a gamepad's guide button: the page's full screen on and off
//   Module.onTitle(name)           the program's name
//   Module.onScreenText(rows)      the 25 rows of a text screen as lines of text, each time the
//                                  text differs; an empty text when the screen is graphics
// The program's end reaches the page as Module.onExit(code). The page asks the export
// zv_letterbox where the picture goes on its screen, by the window's rule (web.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/frontend.h"
#include "host/gamepad_map.h"

namespace host {

// One 0xAARRGGBB word of ArgbColours as the canvas wants it in memory: the bytes R, G, B, A
// in that order, i.e. 0xAABBGGRR on a little-endian machine (WebAssembly is one).
constexpr uint32_t ArgbToCanvasWord(uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

class WebFrontend final : public Frontend {
 public:
  void Present(const pc::Frame& frame) override;
  FrontendEvents Idle(pc::TimeNs forNs) override;
  void SetTitle(const std::string& title) override;

 private:
  // What the page queued: its close, then its key-downs in order.
  FrontendEvents Drain();
  // The gamepads' keys: each change the page saw, then the repeats due now.
  void DrainPads(FrontendEvents& happened);

  struct Pad {
    int index;  // the page's Gamepad.index
    PadKeys keys;
  };
  std::vector<Pad> pads_;

  pc::Frame shown_;  // the frame on the canvas
  bool haveFrame_ = false;
  std::vector<uint32_t> pixels_;  // its canvas words
  bool closeSent_ = false;
  std::string shownText_;  // the text screen's rows as the page has them; empty for graphics
};

}  // namespace host
