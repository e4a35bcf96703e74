// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The palette ramp that animates the cover.
#include "cover/colour_ramp.h"

#include <gtest/gtest.h>

namespace {

TEST(SetRamp, BytesOfEntries32To255) {
  cover::PaletteBuffer palette;
  palette.fill(0xAA);
  cover::SetRamp(palette, 0);
  for (int i = 0; i < 32; ++i) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(palette[3 * i + c], 0xAA) << "entry " << i;
  }
  // v = i + f: red v / 2, green v, blue v / 4, each in a byte.
  EXPECT_EQ(palette[3 * 32 + 0], 16);
  EXPECT_EQ(palette[3 * 32 + 1], 32);
  EXPECT_EQ(palette[3 * 32 + 2], 8);
  EXPECT_EQ(palette[3 * 255 + 0], 127);
  EXPECT_EQ(palette[3 * 255 + 1], 255);
  EXPECT_EQ(palette[3 * 255 + 2], 63);

  cover::SetRamp(palette, 255);  // v up to 510: green wraps in its byte
  EXPECT_EQ(palette[3 * 255 + 0], 255);
  EXPECT_EQ(palette[3 * 255 + 1], 254);
  EXPECT_EQ(palette[3 * 255 + 2], 127);
  EXPECT_EQ(palette[3 * 32 + 1], (32 + 255) & 255);
}

TEST(SetRamp, EachFrameShiftsTheColoursDownOneEntry) {
  cover::PaletteBuffer previous{}, next{};
  for (uint16_t f = 1; f <= 255; ++f) {
    cover::SetRamp(previous, static_cast<uint16_t>(f - 1));
    cover::SetRamp(next, f);
    for (int i = 32; i < 255; ++i) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(next[3 * i + c], previous[3 * (i + 1) + c]) << "f " << f << " entry " << i;
      }
    }
  }
}

}  // namespace
