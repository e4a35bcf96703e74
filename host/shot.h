// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Screen shots: an 8-bit indexed PNG of a graphics frame with the DAC as its palette, an RGB
// PNG of the 720x400 text mode, and the text of the 25 rows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "pc/scanout.h"

namespace pc {

// Why frame cannot be shot to path whatever the file system says: a .txt shot of a graphics
// mode, or a name that ends in neither .png nor .txt. Empty when it can.
std::string ShotRefusal(const Frame& frame, const std::filesystem::path& path);

// Writes frame to path by its extension (.png, or .txt in text mode). False with error set
// when the shot is refused (ShotRefusal) or the file cannot be written.
bool WriteShotFile(const Frame& frame, const std::filesystem::path& path, std::string& error);

// Claims a shot's name by creating an empty file there: wanted itself when no file is there,
// else the first free one of STEM-1.EXT, STEM-2.EXT, … beside it, so that nothing there is
// replaced. The name claimed, or nothing with error set when no file can be created.
std::optional<std::filesystem::path> ClaimFreeShotName(const std::filesystem::path& wanted,
                                                       std::string& error);

bool WritePng(const Frame& frame, const std::filesystem::path& path, std::string& error);
// The 25 rows of 80 characters, one line each, trailing blanks removed.
std::string TextRows(const Frame& frame);

}  // namespace pc
