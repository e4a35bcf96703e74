// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Hex digits read and written: a script's key words (key:SSCC), the \xNN of outside text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The value of one to eight hex digits, of either case; nothing when digits is not that.
std::optional<uint32_t> HexValue(std::string_view digits);

// The last count hex digits of value, upper case, with leading zeros: UpperHex(0x1E01, 4) is
// "1E01", UpperHex(7, 2) "07".
std::string UpperHex(uint32_t value, size_t count);

}  // namespace host
