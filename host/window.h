// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Opening the real window. Defined by the SDL2 frontend when the build has it; the programs'
// executables pass OpenWindow to ProgramMain and the launcher, so the program libraries never
// see SDL.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/frontend.h"

namespace host {

struct WindowOptions {
  std::string title;  // until the machine sets its own
  int scale = 0;      // 0: the largest integer scale that fits three quarters of the desktop
  bool fullscreen = false;
  // Where the window says something the user should know (one line, without the program's
  // name): that --scale was larger than the desktop, and the scale it opened at instead.
  std::function<void(const std::string& line)> note = {};
};

// Opens the window; nothing, with error set to what went wrong, when no display can be opened.
std::unique_ptr<Frontend> OpenWindow(const WindowOptions& options, std::string& error);

}  // namespace host
