// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The screens the walker must show, computed independently of the walker's own code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace walker::test {

using Picture = std::array<uint8_t, 225>;  // 15 rows of 15 colours
using Screen = std::vector<uint8_t>;       // 320 x 200 colour indices

// The tile code of map cell (col, row) of the shipped 30 by 30 map.
int ExpectedTile(int col, int row);

const Picture& FloorPicture();
const Picture& TreePicture();
const Picture& FigurePicture();
const Picture& PictureOfTile(int tile);

// The whole screen with the player at (playerCol, playerRow): the 11 by 11 window from
// (15, 15), the figure at (90, 90), colour 0 everywhere else.
Screen ExpectedScreen(int playerCol, int playerRow);

}  // namespace walker::test
