// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/window_scale.h"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

// Runs ChooseWindowScale over pairs of an asked scale and a desktop size, and compares both the
// scale and the capped flag. An asked scale of 0 stands for the default, which may come out small
// without counting as capped; the flag is for a request that had to be lowered.
TEST(WindowScale, Table) {
  struct Case {
    const char* what;
    int asked;
    std::optional<DesktopArea> desktop;
    WindowScale want;
  };
  // The sizes follow from a 320x240 picture: 3840x1000 has room for 12 across but only 4 down.
  const Case cases[] = {
      {"default: three quarters of 1280x1024", 0, DesktopArea{1280, 1024}, {3, false}},
      {"default on a 1080p desktop", 0, DesktopArea{1920, 1080}, {3, false}},
      {"default on a tiny desktop", 0, DesktopArea{320, 240}, {1, false}},
      {"default, desktop unknown", 0, std::nullopt, {3, false}},
      {"asked and fitting", 2, DesktopArea{1280, 1024}, {2, false}},
      {"asked, exactly the desktop", 4, DesktopArea{1280, 960}, {4, false}},
      {"--scale 16 on 1280x1024", 16, DesktopArea{1280, 1024}, {4, true}},
      {"the height decides", 8, DesktopArea{3840, 1000}, {4, true}},
      {"not even 1 fits: 1", 3, DesktopArea{200, 100}, {1, true}},
      {"desktop unknown: as asked", 16, std::nullopt, {16, false}},
  };
  for (const Case& c : cases) {
    const WindowScale got = ChooseWindowScale(c.asked, c.desktop);
    EXPECT_EQ(got.scale, c.want.scale) << c.what;
    EXPECT_EQ(got.capped, c.want.capped) << c.what;
  }
}

}  // namespace
}  // namespace host
