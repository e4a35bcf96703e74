// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The files built into a program that has no file system of the host's (the browser's module):
// their bytes are written as a source file at build time (tools/embed_files), and DOS finds them
// in its current directory through browser_dos_files.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace host {

struct EmbeddedFile {
  std::string_view name;  // a bare DOS name, as the file was called where it was built
  std::span<const uint8_t> bytes;
};

// The files of the program, defined by the source that the build writes for it.
std::span<const EmbeddedFile> EmbeddedFiles();

// Takes the embedded file called name (whatever its case) away from DOS, so that opening it
// finds no such file, as when it is missing beside a native program. False when there is none.
bool HideEmbeddedFile(std::string_view name);

}  // namespace host
