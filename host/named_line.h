// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A line that the host says for a program, after the program's name: "roamer: cannot ...".
#pragma once

#include <string>
#include <string_view>

namespace host {

// "NAME: TEXT", without a line feed.
std::string NamedLine(std::string_view name, std::string_view text);

// Writes NamedLine(name, text) and a line feed to the descriptor fd (2: the host's standard
// error) at once, as a script that drives the program may be reading it while the program runs.
void WriteNamedLine(int fd, std::string_view name, std::string_view text);

}  // namespace host
