// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The locations written after " at address " in a fatal-error report: each place that raises
// an error has its own segment:offset pair, so a report tells which call failed.
#pragma once

#include <cstdint>

namespace walker::site {

constexpr uint32_t At(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 16) | offset;
}

// Display services.
inline constexpr uint32_t kEnterGraphicsMode = At(0x1A2C, 0x0014);
inline constexpr uint32_t kPlotPixel = At(0x1A2C, 0x0096);
inline constexpr uint32_t kCaptureBlock = At(0x1A2C, 0x0112);
inline constexpr uint32_t kDrawBlock = At(0x1A2C, 0x01D8);
// Data store.
inline constexpr uint32_t kReadDataInt = At(0x1B07, 0x0042);
// Text helpers.
inline constexpr uint32_t kRightText = At(0x1B4E, 0x0010);
inline constexpr uint32_t kCharText = At(0x1B4E, 0x0058);
// The tile map.
inline constexpr uint32_t kCreateTileMap = At(0x1B80, 0x0020);
inline constexpr uint32_t kTileMapIndex = At(0x1B80, 0x00A6);

}  // namespace walker::site
