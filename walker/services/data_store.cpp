// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/data_store.h"

#include <algorithm>

#include "walker/services/fail_sites.h"

namespace walker {
namespace {

// Packs numbered text lines into one run of byte records and reads signed 16-bit numbers back out,
// one per call. Restore and Read share a cursor that steps over record boundaries, so callers see
// a single stream of values. DataReader answers with a status, and DataStore turns each status but
// kOk into a fatal error.
constexpr uint16_t kEndLine = 0xFFFF;
constexpr uint8_t kEndText = 1;
constexpr size_t kLineNumberBytes = 2;

bool IsBlank(uint8_t b) {
  return b == ' ' || b == '\t' || b == '\n';
}
bool IsDigit(uint8_t b) {
  return b >= '0' && b <= '9';
}

void AppendRecord(std::vector<uint8_t>& out, uint16_t line, std::string_view text) {
  out.push_back(static_cast<uint8_t>(line & 0xFFu));
  out.push_back(static_cast<uint8_t>(line >> 8));
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
  out.push_back(0);
}

}  // namespace

std::vector<uint8_t> AssembleDataStore(std::span<const DataLine> lines) {
  std::vector<uint8_t> out;
  for (const DataLine& line : lines) AppendRecord(out, line.line, line.text);
  AppendRecord(out, kEndLine, std::string_view("\x01", 1));
  return out;
}

void DataReader::Restore(uint16_t n) {
  size_t pos = 0;
  for (;;) {
    if (pos + kLineNumberBytes > End()) {  // a cut-off record reads as the end record
      cursor_ = End();
      return;
    }
    const auto line = static_cast<uint16_t>(bytes_[pos] | (bytes_[pos + 1] << 8));
    // With records 1902 and 1934, Restore(1903) stops at the text of 1934, and Restore(1950) at
    // the end record.
    if (line >= n || line == kEndLine) {
      cursor_ = pos + kLineNumberBytes;
      return;
    }
    pos += kLineNumberBytes;
    while (pos < End() && bytes_[pos] != 0) ++pos;
    ++pos;  // past the terminating zero
  }
}

ReadStatus DataReader::Read(int16_t& out) {
  // An unset cursor starts at offset 2, the first record's text. In an empty store it starts at
  // the end, which reads as out of data.
  size_t pos = cursor_.value_or(std::min(kLineNumberBytes, End()));
  while (IsBlank(At(pos))) ++pos;
  if (At(pos) == kEndText) return ReadStatus::kOutOfData;

  bool negative = false;
  if (At(pos) == '+' || At(pos) == '-') {
    negative = At(pos) == '-';
    ++pos;
  }
  // The magnitude stops growing once it is past every 16-bit value, so long runs of digits
  // cannot overflow; an empty number reads as 0.
  int32_t magnitude = 0;
  while (IsDigit(At(pos))) {
    // The largest result is 32768 * 10 + 9 = 327689, well inside 32 bits. Later digits are still
    // consumed.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (At(pos) - '0');
    ++pos;
  }
  const int32_t value = negative ? -magnitude : magnitude;
  // The sign is applied before the range test, so -32768 passes while 32768 overflows.
  if (value < -32768 || value > 32767) return ReadStatus::kOverflow;

  while (IsBlank(At(pos))) ++pos;
  const uint8_t next = At(pos);
  if (next != ',' && next != 0) return ReadStatus::kSyntaxError;

  ++pos;                                   // past the comma or the zero
  // After the last value of the last line this lands on the end record's text, so the next call
  // finds the end.
  if (next == 0) pos += kLineNumberBytes;  // on to the next record's text
  // The cursor is stored only after every check, so a failed read meets the same value again.
  cursor_ = std::min(pos, End());
  out = static_cast<int16_t>(value);
  return ReadStatus::kOk;
}

// The reader holds a span over bytes_, so bytes_ must be initialised first and not be resized
// afterwards.
DataStore::DataStore(std::vector<uint8_t> bytes, FatalErrorSink& errors)
    : bytes_(std::move(bytes)), reader_(bytes_), errors_(errors) {}

void DataStore::RestoreData(uint16_t line) {
  reader_.Restore(line);
}

void DataStore::ReadDataInt(int16_t& variable) {
  uint16_t code = 0;
  switch (reader_.Read(variable)) {
    case ReadStatus::kOk:
      return;
    case ReadStatus::kOutOfData:
      code = errcode::kOutOfData;
      break;
    case ReadStatus::kSyntaxError:
      code = errcode::kSyntaxError;
      break;
    case ReadStatus::kOverflow:
      code = errcode::kOverflow;
      break;
  }
  errors_.ReportFatalError(code, site::kReadDataInt);
}

}  // namespace walker
