// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The characters of code page 437, the PC's character set, as Unicode: what the text mode's
// glyphs show for each of the 256 character codes.
#pragma once

#include <cstdint>
#include <string>

namespace host {

char32_t CodePage437ToUnicode(uint8_t code);

// Appends the UTF-8 form of a code point (below 0x10000 for every code page 437 character).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace host
