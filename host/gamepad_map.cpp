// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/gamepad_map.h"

#include <cstdlib>

namespace host {

PadControls StickControls(int x, int y, int full) {
  const int dead = static_cast<int>(full * kStickDeadZone);
  const int ax = std::abs(x), ay = std::abs(y);
  PadControls held = 0;
  if (ax > dead && ax * 2 >= ay) held |= PadBit(x > 0 ? PadControl::kRight : PadControl::kLeft);
  if (ay > dead && ay * 2 >= ax) held |= PadBit(y > 0 ? PadControl::kDown : PadControl::kUp);
  return held;
}

void PadKeys::Update(PadControls held, pc::TimeNs nowNs, FrontendEvents& typed, int& toggles) {
  const PadControls pressed = held & ~held_;
  held_ = held;
  if ((pressed & PadBit(PadControl::kGuide)) != 0) ++toggles;
  if (repeating_ >= 0 && (held & PadBit(kPadKeys[repeating_].control)) == 0) repeating_ = -1;
  // A late wait types the repeats that fell due meanwhile, as a keyboard would have, but a
  // wait much later than that starts the repeat over.
  if (repeating_ >= 0) {
    int due = 0;
    for (; nowNs >= nextRepeatNs_ && due < 4; ++due) {
      typed.push_back(FrontendEvent::Key(kPadKeys[repeating_].key));
      nextRepeatNs_ += kTypematicEveryNs;
    }
    if (nowNs >= nextRepeatNs_) nextRepeatNs_ = nowNs + kTypematicEveryNs;
  }
  for (size_t i = 0; i < kPadKeys.size(); ++i) {
    if ((pressed & PadBit(kPadKeys[i].control)) == 0) continue;
    typed.push_back(FrontendEvent::Key(kPadKeys[i].key));
    // As on a keyboard, only the last key pressed repeats, and only if it is a direction.
    repeating_ = kPadKeys[i].repeats ? static_cast<int>(i) : -1;
    nextRepeatNs_ = nowNs + kTypematicDelayNs;
  }
}

}  // namespace host
