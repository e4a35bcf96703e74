// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/hex_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {
namespace {

// Checks hexadecimal text in both directions: reading accepts a string only if all of it is one to
// eight digits, and writing gives a fixed number of upper-case digits.
TEST(HexDigits, ReadOneToEightDigitsOfEitherCase) {
  struct Case {
    std::string_view digits;
    // The optional keeps a valid zero, as from "0", apart from text that is refused, such as the
    // empty string.
    std::optional<uint32_t> value;
  };
  const Case cases[] = {
      {"0", 0u},
      {"9", 9u},
      {"a", 10u},
      {"F", 15u},
      {"1E01", 0x1E01u},
      {"1e71", 0x1E71u},
      {"00ff", 0xFFu},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"", std::nullopt},
      {"123456789", std::nullopt},  // more than eight
      {"1 ", std::nullopt},
      {"-1", std::nullopt},
      {"0x1", std::nullopt},
      {"1G", std::nullopt},
      {"g", std::nullopt},
      {"@", std::nullopt},  // the bytes either side of each range
      {"`", std::nullopt},
      {"/", std::nullopt},
      {":", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HexValue(c.digits), c.value) << "'" << c.digits << "'";
}

TEST(HexDigits, WriteTheLastDigitsUpperCaseWithLeadingZeros) {
  EXPECT_EQ(UpperHex(0x1E01, 4), "1E01");
  EXPECT_EQ(UpperHex(0xAB, 4), "00AB");
  EXPECT_EQ(UpperHex(7, 2), "07");
  EXPECT_EQ(UpperHex(0, 2), "00");
  EXPECT_EQ(UpperHex(0xFF, 2), "FF");
  // The count also cuts: 0xABC in two digits keeps only the low eight bits, 0xBC, and the leading
  // A is dropped without an error.
  EXPECT_EQ(UpperHex(0xABC, 2), "BC");
  EXPECT_EQ(UpperHex(0xFFFFFFFF, 8), "FFFFFFFF");
}

}  // namespace
}  // namespace host
