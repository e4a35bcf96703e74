// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/error_messages.h"

#include <array>

namespace walker {
namespace {

// Finds the fixed text for a 16-bit key by scanning one constant table, in which error codes,
// report pieces and system failures occupy separate key ranges. ErrorMessage and
// SystemFailureMessage both go through LookUpMessage, which returns views of string literals that
// stay valid for the whole run.
struct Message {
  uint16_t key;
  std::string_view text;
};

// Example: SystemFailure::kOutOfMemory has the value 2, so its key is 0x182, apart from error code
// 7 with the same text.
constexpr uint16_t SystemKey(SystemFailure failure) {
  return static_cast<uint16_t>(msg::kSystemBase + static_cast<uint16_t>(failure));
}

constexpr std::array kMessages{
    Message{errcode::kSyntaxError, "Syntax error"},
    Message{errcode::kOutOfData, "Out of DATA"},
    Message{errcode::kIllegalFunctionCall, "Illegal function call"},
    Message{errcode::kOverflow, "Overflow"},
    Message{errcode::kOutOfMemory, "Out of memory"},
    Message{errcode::kSubscriptOutOfRange, "Subscript out of range"},
    Message{errcode::kDuplicateDefinition, "Duplicate definition"},
    Message{msg::kUnprintable, "Unprintable error"},
    Message{msg::kIn, " in "},
    Message{msg::kModule, "module "},
    Message{msg::kAtAddress, " at address "},
    Message{msg::kHitAnyKey, "Hit any key to return to system"},
    Message{SystemKey(SystemFailure::kRequiresDos210), "Requires DOS 2.10 or later"},
    Message{SystemKey(SystemFailure::kRunTimeInitialization),
            "Error during run-time initialization"},
    Message{SystemKey(SystemFailure::kOutOfMemory), "Out of memory"},
    Message{SystemKey(SystemFailure::kMemoryArena), "DOS memory-arena error"},
    Message{SystemKey(SystemFailure::kFarHeapCorrupt), "Far heap corrupt"},
};

}  // namespace

std::optional<std::string_view> LookUpMessage(uint16_t key) {
  for (const Message& m : kMessages) {
    if (m.key == key) return m.text;
  }
  return std::nullopt;
}

std::string_view ErrorMessage(uint16_t code) {
  // Only keys below the fixed pieces are error codes.
  if (code < msg::kUnprintable) {
    // A code without a row, such as 3, falls through to the fallback.
    if (auto text = LookUpMessage(code)) return *text;
  }
  // Dereferenced unchecked, so the table must keep its kUnprintable row.
  return *LookUpMessage(msg::kUnprintable);
}

std::string_view SystemFailureMessage(SystemFailure failure) {
  // Each enumerator needs a row in kMessages; without one this dereferences an empty optional.
  return *LookUpMessage(SystemKey(failure));
}

}  // namespace walker
