// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/window_scale.h"

#include <algorithm>

namespace host {

namespace {

constexpr int kAreaWidth = 320, kAreaHeight = 240;
constexpr int kLargestScale = 32;

// The largest scale whose window fits width x height; at least 1.
int LargestFitting(int width, int height) {
  return std::clamp(std::min(width / kAreaWidth, height / kAreaHeight), 1, kLargestScale);
}

}  // namespace

WindowScale ChooseWindowScale(int asked, std::optional<DesktopArea> desktop) {
  if (asked <= 0) {
    const DesktopArea area = desktop.value_or(DesktopArea{1280, 960});
    return {LargestFitting(area.width * 3 / 4, area.height * 3 / 4), false};
  }
  const int scale = std::min(asked, kLargestScale);
  if (!desktop) return {scale, false};
  const int fitting = LargestFitting(desktop->width, desktop->height);
  if (scale <= fitting) return {scale, false};
  return {fitting, true};
}

}  // namespace host
