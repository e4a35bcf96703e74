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

// The value as a 32-bit pattern, or nothing when the text is not a number.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  uint32_t value = 0;
  if (!text.empty() && text.front() == '$') {
    text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
      std::optional<uint32_t> digit = HexDigit(c);
      if (!digit || value > 0x0FFF'FFFFu) return std::nullopt;
      value = (value << 4) | *digit;
    }
  } else {
    if (text.empty()) return std::nullopt;
    // The magnitude may reach 2^31 only for a negative value.
    const uint32_t limit = negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    for (char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      const uint32_t digit = static_cast<uint32_t>(c - '0');
      if (value > (limit - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
    }
  }
  return negative ? 0u - value : value;
}

}  // namespace

int32_t ParseTimeout(std::string_view text) {
  std::optional<uint32_t> bits = ParseNumber(text);
  if (!bits) return kDefaultTimeout;
  const int32_t value = static_cast<int32_t>(*bits);  // two's complement
  return value > kMaxTimeout ? kMaxTimeout : value;
}

}  // namespace cover
