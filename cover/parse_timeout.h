// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover's time-out parameter.
#pragma once

#include <cstdint>
#include <string_view>

namespace cover {

// Seconds for each wait. A number is an optional "+" or "-" and then decimal digits within the
// signed 32-bit range, or "$" and up to 32 bits of hexadecimal digits taken as two's
// complement (a "-" negates them). Anything else gives 15; above 999 gives 999; zero and
// negative values stay as they are.
int32_t ParseTimeout(std::string_view text);

}  // namespace cover
