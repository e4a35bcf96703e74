// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A box of the desktop that the host's quit requests can close. SDL's box blocks its caller
// until the user dismisses it; on X11 it is a process that SDL forks for it. While it is up the
// quit requests are looked at on a thread of their own, and one ends the box's process, so that
// SIGINT and SIGTERM end a program whatever it shows.
#pragma once

#include <functional>

namespace host {

// Runs show (which shows a box and returns when it is dismissed) and returns once it has
// returned; true when a quit request (quitRequested() true) closed the box first. A box that
// runs in the process itself (no process could be forked for it) waits for the user.
bool ShowUntilQuit(const std::function<void()>& show, const std::function<bool()>& quitRequested);

}  // namespace host
