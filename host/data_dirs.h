// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where a program looks for its data files after the current directory: beside its
// executable, then in the two install layouts around it (PREFIX/bin with PREFIX/share/zorbvelk,
// PREFIX/games with PREFIX/share/games/zorbvelk), then in the data directory of the prefix the
// build was configured for. So a tree installed under any prefix, copied elsewhere or unpacked
// from the package finds its data as well as the installed one does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// The directories for an executable at `executable`, an absolute path as the kernel names it
// (symbolic links resolved). An empty or relative path says nothing about the executable's
// place: only `configuredDir` is left then. An empty `configuredDir` (a build without an installed
// data directory: Windows) has no install layouts either: the executable's directory is all
// there is. Each directory is in the system's own form (one kind of separator); none appears
// twice.
std::vector<std::filesystem::path> DataDirsFor(const std::filesystem::path& executable,
                                               const std::filesystem::path& configuredDir);

// The directories for the running program: its executable as /proc/self/exe names it and the
// data directory the build was configured for; as UTF-8 text, as DOS takes them.
std::vector<std::string> DataDirs();

}  // namespace host
