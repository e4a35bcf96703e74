// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window's size at start: an integer scale of the 320x240 picture area (4:3).
#pragma once

#include <optional>

namespace host {

struct DesktopArea {
  int width = 0, height = 0;  // the usable area of the desktop, in the window's units
};

struct WindowScale {
  int scale = 1;
  bool capped =
      false;  // the asked scale did not fit the desktop, and this one is the largest that does
};

// asked: --scale (0 when not given: the largest scale that fits three quarters of the desktop).
// An asked scale larger than fits the desktop's usable area becomes the largest that fits. An
// unknown desktop is taken as 1280x960 for the default and sets no limit on an asked scale.
WindowScale ChooseWindowScale(int asked, std::optional<DesktopArea> desktop);

}  // namespace host
