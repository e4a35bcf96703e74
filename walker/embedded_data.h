// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker's built-in data lines 1902 to 1978: the map's size, the start cell, the map and
// the three pictures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "walker/services/data_store.h"

namespace walker {

// Line numbers that are looked up by number.
inline constexpr uint16_t kMapSizeLine = 1902;
inline constexpr uint16_t kFirstPictureLine =
    1934;  // floor, then the tree at 1949, the figure at 1964

std::span<const DataLine> WalkerDataLines();
// The lines as the byte records of the data store, end record included.
std::vector<uint8_t> WalkerDataStore();

}  // namespace walker
