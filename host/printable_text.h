// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Outside text (the command line's, a file's, a path) in plain ASCII, as messages and recorded
// sessions write it, so that no byte of it can break their lines.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Text in plain ASCII: each byte that keep accepts as it is, a backslash that keep refuses as
// \\, and any other byte as \x and two upper-case hex digits.
std::string EscapeBytes(std::string_view text, bool (*keep)(unsigned char));
// Text from the command line as it may appear inside a one-line message: bytes outside
// printable ASCII as \xNN.
std::string Printable(std::string_view text);
// Outside text of any length as a message quotes it: Printable, and when it is long only its
// first bytes, then "… (10,485,760 bytes)" with its whole length.
std::string PrintableStart(std::string_view text);

}  // namespace host
