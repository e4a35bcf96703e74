// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Reads a PNG back for the shot tests: its header, palette and raw rows, no transformations.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct PngContents {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = -1;  // PNG_COLOR_TYPE_*
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> pixels;  // rows one after another, as stored
  size_t rowBytes = 0;
};

// False with error set when the file is not a readable PNG.
bool ReadPng(const std::filesystem::path& path, PngContents& out, std::string& error);

// As ReadPng, for an 8-bit palette PNG only: its pixels are then the palette indices, width
// bytes a row. False with error set for any other file.
bool ReadIndexedPng(const std::filesystem::path& path, PngContents& out, std::string& error);

// Width and height of a readable PNG, or nothing.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::filesystem::path& path);

}  // namespace test
