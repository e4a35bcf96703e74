// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window's game controllers, through SDL's game controller API: the controllers SDL knows
// from its mapping database (and SDL_GAMECONTROLLERCONFIG) are opened when the window opens or
// when they are plugged in, several at once, and each one's buttons and left stick go through
// the one map of host/gamepad_map.h.
//
// SDL's game controller part is started only once a controller may be there (gamepad_devices.h):
// until then the window's looks for one plugged in are the device watch's, at the same times.
//
// SDL's own joystick updates are turned off: with a joystick connected, SDL's event wait would
// otherwise look every millisecond and cost the idle window its CPU. The window calls Update
// at each wait instead and waits no longer than LongestWait says: kPadLookNs while a controller
// is open. With none open, SDL's look for one plugged in (on Linux, a read of the system's
// device notices) is all an update does, and it is made only every kPlugLookNs: an idle window
// waits that long, and a controller plugged in is open within that time.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "host/frontend.h"
#include "host/gamepad_map.h"
#include "host/sdl/gamepad_devices.h"

namespace host {

class Gamepads {
 public:
  // The longest wait between two looks at an open controller.
  static constexpr pc::TimeNs kPadLookNs = 16'000'000;
  // The longest wait between two looks for a controller plugged in, while none is open.
  static constexpr pc::TimeNs kPlugLookNs = 500'000'000;

  // Starts SDL's game controller part if a controller may be there, and otherwise at the first
  // look for one plugged in that finds one may be; without it (SDL cannot) there are no
  // controllers. mayBeThere says whether one may be there now; by default the system's devices
  // say (gamepad_devices.h).
  explicit Gamepads(std::function<bool()> mayBeThere = nullptr);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Reads the open controllers at nowNs, and looks for new ones when that falls due: their
  // events are queued in SDL's event queue for Handle.
  void Update(pc::TimeNs nowNs);
  // How long the window may wait from nowNs before its next Update.
  pc::TimeNs LongestWait(pc::TimeNs nowNs) const;
  // Handles one of SDL's events if it is a controller's, adding the keys it types to typed and
  // a press of the guide button to toggles; false when it is none of theirs.
  bool Handle(const SDL_Event& event, pc::TimeNs nowNs, FrontendEvents& typed, int& toggles);
  // Repeats the held directions that fall due by nowNs.
  void Repeat(pc::TimeNs nowNs, FrontendEvents& typed, int& toggles);
  // Whether a controller is open.
  bool Any() const { return !pads_.empty(); }

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    PadControls buttons;  // the buttons held, the D-pad's directions among them
    int stickX, stickY;   // the left stick's axes
    PadKeys keys;
  };
  // The controls a pad holds: its buttons and its stick's directions.
  static PadControls Held(const Pad& pad);
  // Starts SDL's game controller part and opens the controllers it finds.
  void Start();
  void Open(int deviceIndex);
  Pad* Find(SDL_JoystickID id);

  std::unique_ptr<GamepadDevices> devices_;  // the system's, unless mayBeThere was given
  std::function<bool()> mayBeThere_;
  bool tried_ = false;    // whether SDL's game controller part was started, or failed to start
  bool started_ = false;  // whether it runs
  std::vector<Pad> pads_;
  pc::TimeNs nextPlugLookNs_ = 0;  // with no controller open, when SDL looks for one again
};

}  // namespace host
