// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/gamepad_devices.h"

namespace host {

GamepadDevices::GamepadDevices() = default;

GamepadDevices::~GamepadDevices() = default;

bool GamepadDevices::MayBeThere() {
  return true;
}

}  // namespace host
