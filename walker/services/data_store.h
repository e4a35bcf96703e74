// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The store of numbered data lines and its read cursor.
//
// The store is a run of records in ascending line order: a 16-bit little-endian line number,
// the line's text (" 30,30"), a zero byte. An end record, line 65535 with the text of the one
// byte 1, closes it. The reader walks any bytes safely: running off the end of the span reads
// as the end record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "walker/services/program_end.h"

namespace walker {

// One data line as the program writes it: its number and its text.
struct DataLine {
  uint16_t line;
  std::string_view text;
};

// The store's bytes for the lines, in the order given, followed by the end record.
std::vector<uint8_t> AssembleDataStore(std::span<const DataLine> lines);

enum class ReadStatus { kOk, kOutOfData, kSyntaxError, kOverflow };

// The reader over a span of store bytes; reports errors as statuses and changes nothing on one.
class DataReader {
 public:
  explicit DataReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // ReadCursor to the text of the first record numbered n or more (unsigned); the end record
  // stops every scan.
  void Restore(uint16_t n);
  // The next value into out; on an error neither out nor the cursor changes.
  ReadStatus Read(int16_t& out);

  // The cursor's byte offset in the store; nothing while it is unset.
  std::optional<size_t> Cursor() const { return cursor_; }

 private:
  // The byte at offset i; beyond the span, the end record's text byte 1.
  uint8_t At(size_t i) const { return i < bytes_.size() ? bytes_[i] : uint8_t{1}; }
  size_t End() const { return bytes_.size(); }

  std::span<const uint8_t> bytes_;
  std::optional<size_t> cursor_;
};

// RestoreData and ReadDataInt: the reader, with its errors raised as fatal errors.
class DataStore {
 public:
  DataStore(std::vector<uint8_t> bytes, FatalErrorSink& errors);
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  void RestoreData(uint16_t line);
  // Error 4 "Out of DATA", 6 "Overflow" or 2 "Syntax error", the variable unchanged.
  void ReadDataInt(int16_t& variable);

  std::span<const uint8_t> Bytes() const { return bytes_; }
  std::optional<size_t> ReadCursor() const { return reader_.Cursor(); }

 private:
  std::vector<uint8_t> bytes_;
  DataReader reader_;
  FatalErrorSink& errors_;
};

}  // namespace walker
