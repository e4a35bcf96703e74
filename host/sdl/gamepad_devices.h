// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Whether a game controller may be plugged in, looked at cheaply. SDL's game controller part
// costs a window about half a MB of memory once started (its mapping database, its code, the
// system's device monitor), so the window starts it only once a controller may be there.
//
// On Linux a controller is a device of the kernel's input layer that the user may read
// (/dev/input/event* or js*: the system gives the seat's user a controller's, not a keyboard's
// or a mouse's); the folder is watched (inotify), so a look while nothing in it changed is one
// read that finds nothing. Elsewhere, and where the folder cannot be watched, a controller may
// always be there.
#pragma once

namespace host {

class GamepadDevices {
 public:
  GamepadDevices();
  ~GamepadDevices();
  GamepadDevices(const GamepadDevices&) = delete;
  GamepadDevices& operator=(const GamepadDevices&) = delete;

  // Whether a game controller may be there now; once true, true from then on.
  bool MayBeThere();

 private:
  // Linux: the watch's descriptor, -1 when there is none; whether it watches /dev for the
  // input folder to come, which is not there yet; whether the folder changed since it was last
  // read; whether a controller's device was found.
  int watch_ = -1;
  bool awaitingFolder_ = false;
  bool changed_ = true;
  bool found_ = false;
};

}  // namespace host
