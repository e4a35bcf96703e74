// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The text of the box in which a window shows a stop message: the message's lines as standard
// error has them, wrapped so that a screen can show each whole.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The widest line of a box, in characters: what a screen of 640 pixels shows in a desktop's font.
inline constexpr int kStopBoxColumns = 76;

// message's lines (a line feed after each) with every line longer than columns broken: first
// after each ", " of a list, so that a list of places has one place a line, then a piece that is
// still too long after its last '/' or space that fits, or else at columns. Pieces after the
// first are indented by two spaces. columns below 20 are taken as 20.
std::string StopBoxText(std::string_view message, int columns = kStopBoxColumns);

}  // namespace host
