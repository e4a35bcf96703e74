// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The command tail as DOS hands it to a program, and the cover's two parameters in it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cover {

// A DOS command tail holds at most 126 characters.
inline constexpr size_t kCommandTailMax = 126;

// The program's arguments joined with single blanks, cut to what a command tail holds.
std::string BuildCommandTail(const std::vector<std::string>& args);

// Words of the tail: any character of code 32 or less separates them, there is no quoting.
// The first two words; a missing one is empty, words after the second are ignored.
std::array<std::string, 2> CommandParameters(std::string_view tail);

}  // namespace cover
