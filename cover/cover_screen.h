// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the cover paints over its picture: two framed panels and the lettering.
#pragma once

#include <cstdint>
#include <string_view>

namespace cover {

class ModeX;
class BitmapFont;

// The upper-left and the lower panel, each of colour 1 in a one-pixel border of colour 0.
// Neither drawing is inlined into the cover's run, whose code the page's build instruments for
// its waits, which makes all of it inlined there larger.
[[gnu::noinline]] void DrawFrames(ModeX& modeX);

// The title in ramp colours, the issue line and the date at the upper right, and the three
// centred lines of the lower panel. With a time-out the prompt ends in "000", the place of the
// countdown.
[[gnu::noinline]] void DrawLettering(BitmapFont& font, std::string_view dateText,
                                     bool keyOnlyPrompt);

// The countdown field inside the lower panel: it covers the last three characters of the long
// prompt with their shadows.
struct CountdownField {
  static constexpr int16_t kLeft = 262, kTop = 224, kRight = 292, kBottom = 232;
  static constexpr uint8_t kColour = 1;
  static constexpr int16_t kTextX = 268, kTextY = 230;
};

}  // namespace cover
