// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The gamepad as one more way to type the PC's keys: which control types which key, the stick's
// dead zone, and the typematic repeat of a held direction. The window (host/sdl/gamepad.h) and
// the page (web/gamepad.js) read their pads into the controls below and hand them to PadKeys,
// whose key-downs go to the machine as the keyboard's do: a recorded session holds them by
// their key names, and a replay needs no pad.
#pragma once

#include <array>
#include <cstdint>

#include "host/frontend.h"

namespace host {

// The controls the map knows, in the game controller's standard layout.
enum class PadControl : uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kSouth,  // A
  kEast,   // B
  kStart,
  kBack,   // Back or Select
  kGuide,  // the window's full screen on and off; it types no key
};
constexpr int kPadControlCount = 9;

// A set of controls held at once, one bit for each PadControl.
using PadControls = uint16_t;
constexpr PadControls PadBit(PadControl control) {
  return static_cast<PadControls>(1u << static_cast<unsigned>(control));
}

// One control's key, and whether it repeats while held as the PC keyboard's keys do.
struct PadKey {
  PadControl control;
  KeyPos key;
  bool repeats;
};
// The map: the D-pad and the left stick walk, A is Enter, B and Back are Escape, Start is
// Space. No control takes shots (F12 stays the keyboard's).
constexpr std::array<PadKey, 8> kPadKeys{{
    {PadControl::kUp, KeyPos::kUp, true},
    {PadControl::kDown, KeyPos::kDown, true},
    {PadControl::kLeft, KeyPos::kLeft, true},
    {PadControl::kRight, KeyPos::kRight, true},
    {PadControl::kSouth, KeyPos::kEnter, false},
    {PadControl::kEast, KeyPos::kEscape, false},
    {PadControl::kStart, KeyPos::kSpace, false},
    {PadControl::kBack, KeyPos::kEscape, false},
}};

// The PC keyboard's repeat of a held key: after half a second, 10.9 keys a second.
constexpr pc::TimeNs kTypematicDelayNs = 500'000'000;
constexpr pc::TimeNs kTypematicEveryNs = 92'000'000;

// A stick's axis in [-1, 1] scaled to [-full, full]: how far it must go to count.
constexpr double kStickDeadZone = 0.25;

// The directions a stick at (x, y) of [-full, full] holds (y grows downwards), as the D-pad
// would: an axis past the dead zone, unless it is under half of the other (the stick is then
// along the other axis, within about 27 degrees).
PadControls StickControls(int x, int y, int full);

// One pad's keys: handed the controls held at each change and at each idle wait, it types a
// key for each control pressed and repeats the last pressed direction while it stays held, as
// a keyboard repeats its last key.
class PadKeys {
 public:
  // The controls held at nowNs; the keys they type are added to typed, and a press of the
  // guide button adds one to toggles.
  void Update(PadControls held, pc::TimeNs nowNs, FrontendEvents& typed, int& toggles);
  // The pad is gone: its held controls are released and nothing repeats.
  void Release() {
    held_ = 0;
    repeating_ = -1;
  }
  PadControls Held() const { return held_; }

 private:
  PadControls held_ = 0;
  int repeating_ = -1;  // the index in kPadKeys of the direction that repeats, or -1
  pc::TimeNs nextRepeatNs_ = 0;
};

}  // namespace host
