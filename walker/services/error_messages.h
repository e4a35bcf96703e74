// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The run-time library's message table: the texts of the error codes the walker's services
// raise, the fixed pieces of the fatal-error report, and the system failures.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace walker {

// Error codes that the services raise.
namespace errcode {
inline constexpr uint16_t kSyntaxError = 2;
inline constexpr uint16_t kOutOfData = 4;
inline constexpr uint16_t kIllegalFunctionCall = 5;
inline constexpr uint16_t kOverflow = 6;
inline constexpr uint16_t kOutOfMemory = 7;
inline constexpr uint16_t kSubscriptOutOfRange = 9;
inline constexpr uint16_t kDuplicateDefinition = 10;
}  // namespace errcode

// Failures of the run-time library itself: reported without a location, without the key
// wait and without giving the display back.
enum class SystemFailure : uint8_t {
  kRequiresDos210,
  kRunTimeInitialization,
  kOutOfMemory,
  kMemoryArena,
  kFarHeapCorrupt,
};

// Table keys. Error codes are keys 1..255 as they are; the report's fixed pieces and the
// system failures sit above them.
namespace msg {
inline constexpr uint16_t kUnprintable = 0x100;
inline constexpr uint16_t kIn = 0x101;
inline constexpr uint16_t kModule = 0x102;
inline constexpr uint16_t kAtAddress = 0x103;
inline constexpr uint16_t kHitAnyKey = 0x104;
inline constexpr uint16_t kSystemBase = 0x180;  // + SystemFailure
}  // namespace msg

// The text stored under key, if the table has one.
std::optional<std::string_view> LookUpMessage(uint16_t key);

// The message of an error code: its text, or "Unprintable error" for a code the table has
// no text for.
std::string_view ErrorMessage(uint16_t code);
std::string_view SystemFailureMessage(SystemFailure failure);

}  // namespace walker
