// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Screen shots: an 8-bit indexed PNG of a graphics frame with the DAC as its palette, an RGB
// PNG of the 720x400 text mode, and the text of the 25 rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/scanout.h"

namespace host {

// A shot's path is a host path as UTF-8 text. Natively shots are the host's files (shot_file.cpp);
// in the browser they are kept in the module, where the page reads them (shot_memory.cpp).

// Why frame cannot be shot to path whatever the file system says: a .txt shot of a graphics
// mode, or a name that ends in neither .png nor .txt. Empty when it can.
std::string ShotRefusal(const pc::Frame& frame, const std::string& path);

// Writes frame to path by its extension (.png, or .txt in text mode). False with error set
// when the shot is refused (ShotRefusal) or the file cannot be written.
bool WriteShotFile(const pc::Frame& frame, const std::string& path, std::string& error);

// "cannot write 'PATH': why": how each of these says that a shot cannot be written.
std::string CannotWriteShot(const std::string& path, std::string_view why);

// Claims a shot's name by creating an empty file there: wanted itself when no file is there,
// else the first free one of STEM-1.EXT, STEM-2.EXT, … beside it, so that nothing there is
// replaced. The name claimed, or nothing with error set when no file can be created.
std::optional<std::string> ClaimFreeShotName(const std::string& wanted, std::string& error);

// Creates path as an empty file when nothing of that name is there: 0, or the errno of the
// failure (EEXIST when something has the name).
int ClaimShotFile(const std::string& path);
// Removes a shot's file that could not be written.
void RemoveShotFile(const std::string& path);

// Puts bytes at path whole or not at all, in place of what is there. False with error set
// ("cannot write 'PATH': why") when it cannot.
bool StoreShotBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The 25 rows of 80 characters, one line each, trailing blanks removed.
std::string TextRows(const pc::Frame& frame);

// The bytes of the browser's shot of that path, as the last shot of it left them; null when no
// shot has it. (The browser's store only.)
const std::vector<uint8_t>* StoredShot(const std::string& path);

}  // namespace host
