// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The host's notes on the cover's data files: when one stops the cover, a line for the host's
// standard error beside the stop's own text, which says only a number or that a file is
// missing. The screens never show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace cover {

// "PLASPIC.DAT holds 1,000 bytes; a picture is 76,800": a file that ended before the reader had
// what it needs, what it holds against what it takes (whole names what the file holds).
std::string ShortFileNote(std::string_view file, uint32_t bytesHeld, std::string_view whole,
                          uint32_t wholeBytes);

// After the stop's message that file could not be opened with the DOS error: where the cover
// looked for it when it is not there, or why the host refused the one it found.
void LeaveOpenFailureNote(pc::Pc& pc, std::string_view file, uint16_t error);

}  // namespace cover
