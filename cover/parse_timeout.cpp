// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/parse_timeout.h"

#include <optional>

namespace cover {

namespace {

constexpr int32_t kDefaultTimeout = 15;
constexpr int32_t kMaxTimeout = 999;

std::optional<uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

// Hex digits after the '$', at most eight of them.
std::optional<uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    std::optional<uint32_t> digit = HexDigit(c);
    if (!digit || value > 0x0FFF'FFFFu) return std::nullopt;
    value = (value << 4) | *digit;
  }
  return value;
}

// Decimal digits up to limit.
std::optional<uint32_t> ParseDecimal(std::string_view digits, uint32_t limit) {
  if (digits.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint32_t digit = static_cast<uint32_t>(c - '0');
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// The value as a 32-bit pattern, or nothing when the text is not a number.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  std::optional<uint32_t> value;
  if (!text.empty() && text.front() == '$') {
    value = ParseHex(text.substr(1));
  } else {
    // The magnitude may reach 2^31 only for a negative value.
    value = ParseDecimal(text, negative ? 0x8000'0000u : 0x7FFF'FFFFu);
  }
  if (!value) return std::nullopt;
  return negative ? 0u - *value : *value;
}

}  // namespace

int32_t ParseTimeout(std::string_view text) {
  std::optional<uint32_t> bits = ParseNumber(text);
  if (!bits) return kDefaultTimeout;
  const int32_t value = static_cast<int32_t>(*bits);  // two's complement
  return value > kMaxTimeout ? kMaxTimeout : value;
}

}  // namespace cover
