// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/default_palette.h"

#include <cstddef>
#include <cstdint>

namespace walker {
namespace {

using Palette = std::array<pc::DacEntry, 256>;

// The 16 standard colours.
constexpr uint8_t kStandard[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr uint8_t kGreyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Nine runs of 24 colours around the colour circle, each with its five levels: three
// brightnesses, each at high, moderate and low saturation.
constexpr uint8_t kRunLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// Entry k (0..23) of a run: blue to magenta, magenta to red, red to yellow, yellow to green,
// green to cyan, cyan back towards blue.
constexpr pc::DacEntry RunEntry(const uint8_t (&level)[5], int k) {
  const uint8_t l0 = level[0], l4 = level[4];
  if (k <= 4) return {level[k], l0, l4};
  if (k <= 8) return {l4, l0, level[8 - k]};
  if (k <= 12) return {l4, level[k - 8], l0};
  if (k <= 16) return {level[16 - k], l4, l0};
  if (k <= 20) return {l0, l4, level[k - 16]};
  return {l0, level[24 - k], l4};
}

constexpr Palette BuildPalette() {
  Palette palette{};
  for (int i = 0; i < 16; ++i) {
    palette[static_cast<std::size_t>(i)] = {kStandard[i][0], kStandard[i][1], kStandard[i][2]};
    palette[static_cast<std::size_t>(16 + i)] = {kGreyRamp[i], kGreyRamp[i], kGreyRamp[i]};
  }
  for (int run = 0; run < 9; ++run) {
    for (int k = 0; k < 24; ++k) {
      palette[static_cast<std::size_t>(32 + 24 * run + k)] = RunEntry(kRunLevels[run], k);
    }
  }
  // Entries 248 to 255 stay black.
  return palette;
}

constexpr Palette kDefaultPalette = BuildPalette();

static_assert(kDefaultPalette[32] == pc::DacEntry{0, 0, 63});
static_assert(kDefaultPalette[40] == pc::DacEntry{63, 0, 0});
static_assert(kDefaultPalette[48] == pc::DacEntry{0, 63, 0});
static_assert(kDefaultPalette[141] == pc::DacEntry{24, 28, 14});

}  // namespace

const Palette& DefaultPalette() {
  return kDefaultPalette;
}

}  // namespace walker
