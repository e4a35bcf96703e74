// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/cover_screen.h"

#include <array>

#include "cover/graphics/bitmap_font.h"
#include "cover/graphics/mode_x.h"

namespace cover {

namespace {

constexpr uint16_t kPage = 0;  // the displayed page
constexpr uint8_t kShadow = 0;
constexpr uint8_t kWhite = 15;

struct FrameRect {
  int16_t left, top, right, bottom;  // right and bottom exclusive
  uint8_t colour;
};

constexpr std::array<FrameRect, 4> kFrames = {{
    {9, 9, 146, 81, 0},
    {10, 10, 145, 80, 1},
    {19, 199, 301, 236, 0},
    {20, 200, 300, 235, 1},
}};

// The date's cells end at x 306, where those of "ISSUE # 1" end (234 + 9 * 8).
constexpr int16_t kDateRightEdge = 306;

}  // namespace

void DrawFrames(ModeX& modeX) {
  for (const FrameRect& r : kFrames) {
    modeX.FillRectX(r.left, r.top, r.right, r.bottom, kPage, r.colour);
  }
}

void DrawLettering(BitmapFont& font, std::string_view dateText, bool keyOnlyPrompt) {
  font.DrawText(4, 15, 40, "ZORB", kPage, 127, kShadow);
  font.DrawText(4, 15, 75, "VELK", kPage, 63, kShadow);
  font.DrawText(1, 234, 25, "ISSUE # 1", kPage, kWhite, kShadow);
  // The date is at most 255 characters, so its left column stays within 16 bits.
  const int16_t dateX =
      static_cast<int16_t>(kDateRightEdge - 8 * static_cast<int>(dateText.size()));
  font.DrawText(1, dateX, 15, dateText, kPage, kWhite, kShadow);
  font.DrawTextCentred(1, 210, "AN ELECTRONIC MAGAZINE PUBLISHED", kPage, kWhite, kShadow);
  font.DrawTextCentred(1, 220, "BY COPPER LANTERN STUDIOS", kPage, kWhite, kShadow);
  font.DrawTextCentred(
      1, 230, keyOnlyPrompt ? "HIT A KEY TO CONTINUE" : "HIT A KEY TO CONTINUE OR WAIT 000", kPage,
      kWhite, kShadow);
}

}  // namespace cover
