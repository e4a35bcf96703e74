// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// On Windows the box is a dialog of the process itself, which waits for the user; a quit
// request that comes meanwhile is taken when it has been dismissed.
#include "host/sdl/stop_box.h"

namespace host {

bool ShowUntilQuit(const std::function<void()>& show, const std::function<bool()>& quitRequested) {
  static_cast<void>(quitRequested);
  show();
  return false;
}

}  // namespace host
