// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The data reader over the walker's own store and over small fixtures.
#include "walker/services/data_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tests/walker/walker_rig.h"
#include "walker/embedded_data.h"

namespace walker::test {
namespace {

// One step of a reading session: set the cursor, or read and expect a value or an error.
struct Restore {
  uint16_t line;
};
// The value counts only when the status is kOk.
struct Expect {
  ReadStatus status;
  int16_t value = 0;
};
using Step = std::variant<Restore, Expect>;

Expect Ok(int16_t v) {
  return {ReadStatus::kOk, v};
}
constexpr Expect kOutOfData{ReadStatus::kOutOfData};
constexpr Expect kSyntax{ReadStatus::kSyntaxError};
constexpr Expect kOverflow{ReadStatus::kOverflow};

struct Session {
  const char* name;
  std::vector<Step> steps;
};

// One reader takes all the steps, so each starts from the cursor the last one left. A wrong status
// ends this session only; the caller's loop goes on to the next.
void RunSession(const std::vector<uint8_t>& store, const Session& session) {
  DataReader reader(store);
  int index = 0;
  for (const Step& step : session.steps) {
    ++index;
    if (const auto* r = std::get_if<Restore>(&step)) {
      reader.Restore(r->line);
      continue;
    }
    const Expect& want = std::get<Expect>(step);
    // A marker put in before each read, so that a failing read which still stores something is
    // noticed.
    constexpr int16_t kUntouched = -12345;
    int16_t value = kUntouched;
    // Compared whole, not dereferenced, because the cursor may still be unset when the first read
    // fails.
    const auto cursorBefore = reader.Cursor();
    const ReadStatus got = reader.Read(value);
    ASSERT_EQ(got, want.status) << session.name << ", step " << index;
    if (got == ReadStatus::kOk) {
      EXPECT_EQ(value, want.value) << session.name << ", step " << index;
    } else {
      EXPECT_EQ(value, kUntouched) << session.name << ": a failed read changed the variable";
      EXPECT_EQ(reader.Cursor(), cursorBefore)
          << session.name << ": a failed read moved the cursor";
    }
  }
}

std::vector<uint8_t> Store(std::vector<DataLine> lines) {
  return AssembleDataStore(lines);
}

TEST(DataStore, WalkerLinesReadAcrossLineBoundaries) {
  const std::vector<uint8_t> store = WalkerDataStore();
  // Restore goes to the first line whose number is not below the one asked for, so 1901 and 1902
  // read the same values. It reports nothing when there is no such line; the error comes from the
  // read after it, and comes again if the read is repeated.
  const std::vector<Session> sessions = {
      {"unset cursor starts at the first line", {Ok(30), Ok(30), Ok(15), Ok(15), Ok(0)}},
      {"1902, then on into 1903", {Restore{1902}, Ok(30), Ok(30), Ok(15), Ok(15)}},
      {"1901 stops at 1902", {Restore{1901}, Ok(30), Ok(30), Ok(15), Ok(15)}},
      {"0 stops at the first line", {Restore{0}, Ok(30)}},
      {"1934: the floor picture", {Restore{1934}, Ok(0), Ok(0), Ok(0), Ok(0), Ok(2), Ok(0)}},
      {"1949: the tree picture", {Restore{1949}, Ok(0), Ok(0), Ok(0), Ok(2)}},
      {"1908: row 5 of the map", {Restore{1908}, Ok(0), Ok(0), Ok(0), Ok(0), Ok(2)}},
      {"1979 is past every line", {Restore{1979}, kOutOfData, kOutOfData}},
      {"65535 is the end record", {Restore{65535}, kOutOfData}},
      {"a restore after the end starts afresh", {Restore{1979}, kOutOfData, Restore{1903}, Ok(15)}},
  };
  for (const Session& s : sessions) RunSession(store, s);
}

TEST(DataStore, The226thValueAfter1964IsOutOfData) {
  const std::vector<uint8_t> store = WalkerDataStore();
  DataReader reader(store);
  reader.Restore(1964);
  int16_t value = 0;
  std::vector<int16_t> last;
  // A picture holds 15 * 15 = 225 values. Those from index 210 = 14 * 15 onward are its bottom
  // row, compared in full to show that the count has not slipped.
  for (int i = 0; i < 225; ++i) {
    ASSERT_EQ(reader.Read(value), ReadStatus::kOk) << "value " << i + 1;
    if (i >= 210) last.push_back(value);
  }
  EXPECT_EQ(last, (std::vector<int16_t>{0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}));
  EXPECT_EQ(reader.Read(value), ReadStatus::kOutOfData);
}

TEST(DataStore, NumbersSignsBlanksAndErrors) {
  // Each case is a small store and the session run over it. The sign is part of the range check,
  // so -32768 is read while 32768 overflows. A failed read leaves the cursor in place, which is
  // why 7x gives the same error twice.
  const std::vector<std::pair<std::vector<DataLine>, Session>> cases = {
      {{{10, " 32767,-32768,+5,-0"}}, {"the 16-bit range", {Ok(32767), Ok(-32768), Ok(5), Ok(0)}}},
      {{{10, " 32768"}}, {"32768", {kOverflow}}},
      {{{10, " -32769"}}, {"-32769", {kOverflow}}},
      {{{10, " 99999999999999999999999999"}}, {"a very long number", {kOverflow}}},
      {{{10, " 99999x"}}, {"overflow is found before the syntax", {kOverflow}}},
      {{{10, " 7x"}}, {"7x", {kSyntax, kSyntax}}},
      {{{10, " 7 , 8"}}, {"blanks around a comma", {Ok(7), Ok(8), kOutOfData}}},
      {{{10, "\t7\n,\n8\t"}}, {"tabs and line feeds are blanks", {Ok(7), Ok(8)}}},
      {{{10, " 1,2"}, {11, " 3"}, {12, " 4,5"}},
       {"line after line", {Ok(1), Ok(2), Ok(3), Ok(4), Ok(5), kOutOfData}}},
      {{{10, " 1"}, {11, " 2"}}, {"restore to the second line", {Restore{11}, Ok(2), kOutOfData}}},
      {{{10, " 1.5"}}, {"a fraction is not a number here", {kSyntax}}},
      {{{10, " ,4"}}, {"an empty value reads as 0", {Ok(0), Ok(4)}}},
      {{{40000, " 1"}, {50000, " 2"}}, {"line numbers compare unsigned", {Restore{45000}, Ok(2)}}},
      {{{10, " 1"}, {65535, " 9"}}, {"line 65535 stops every scan", {Restore{65535}, Ok(9)}}},
  };
  for (const auto& [lines, session] : cases) RunSession(Store(lines), session);
}

// Bytes that are not a well-formed store: the reader stays inside them and treats running off
// their end as the end record.
TEST(DataStore, MalformedBytesNeverReadOutside) {
  using Bytes = std::vector<uint8_t>;
  const std::vector<std::pair<Bytes, Session>> cases = {
      {{}, {"no bytes at all", {kOutOfData, Restore{1}, kOutOfData}}},
      {{0x0A}, {"half a line number", {kOutOfData, Restore{1}, kOutOfData}}},
      {{0x0A, 0x00, ' ', '5'}, {"a cut-off record", {kSyntax, Restore{99}, kOutOfData}}},
      {{0x0A, 0x00, ' ', '5', 0}, {"no end record", {Ok(5), kOutOfData, kOutOfData}}},
      {{0x0A, 0x00, '6', 0, 0x0B}, {"a cut-off line number after a line", {Ok(6), kOutOfData}}},
      {{0x0A, 0x00, '6', 0, 0x0B, 0x00, '7'}, {"a cut-off text", {Restore{11}, kSyntax}}},
      {{0x0A, 0x00, '1', 0x01, 0}, {"the end byte after a number", {kSyntax}}},
  };
  for (const auto& [bytes, session] : cases) RunSession(bytes, session);

  // And bytes of every kind, read until the reader stops: any fault shows under the sanitizers.
  uint32_t seed = 12345;
  // The seed is fixed and its unsigned arithmetic wraps, so every run tries the same 3000 stores
  // and a failure can be repeated. Their lengths run from 0 to 23 bytes.
  for (int round = 0; round < 3000; ++round) {
    seed = seed * 1664525u + 1013904223u;
    Bytes bytes(seed % 24);
    for (uint8_t& b : bytes) {
      seed = seed * 1664525u + 1013904223u;
      const uint8_t pick = static_cast<uint8_t>(seed >> 24);
      const uint8_t alphabet[] = {0, 1, ' ', ',', '-', '5', '9', 0xFF};
      // Picks below 200 choose evenly among the eight bytes that matter to the reader's syntax or
      // its limits: 13 gives index 5, the digit 5. Picks from 200 up are used as they are, which
      // mixes in other high bytes.
      b = pick < 200 ? alphabet[pick % 8] : pick;
    }
    DataReader reader(bytes);
    reader.Restore(static_cast<uint16_t>(seed));
    int16_t value = 0;
    for (int i = 0; i < 40 && reader.Read(value) == ReadStatus::kOk; ++i) {
      // The cursor may equal the size, one past the last byte, but not exceed it.
      ASSERT_LE(*reader.Cursor(), bytes.size());
    }
  }
}

// ReadDataInt raises the reader's errors as fatal errors with their codes.
TEST(DataStore, ReadDataIntRaisesTheCodes) {
  struct Case {
    const char* text;
    uint16_t restoreTo;
    int code;
  };
  const Case cases[] = {{" 7x", 1, 2}, {" 32768", 1, 6}, {" 5", 2, 4}};
  for (const Case& c : cases) {
    // Each case gets its own rig, so a fatal error in one cannot affect the next.
    WalkerRig rig;
    Walker& w = rig.MakeWalker(Store({{1, c.text}}));
    w.services.data.RestoreData(c.restoreTo);
    int16_t value = 99;
    EXPECT_EQ(ExitCodeOf([&] { w.services.data.ReadDataInt(value); }), c.code) << c.text;
    // The caller's variable must keep its old value when the read ends in a fatal error.
    EXPECT_EQ(value, 99);
  }
}

}  // namespace
}  // namespace walker::test
