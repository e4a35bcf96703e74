// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The command tail, its two parameters and the time-out rules.
#include <gtest/gtest.h>

#include "cover/command_tail.h"
#include "cover/parse_timeout.h"

namespace {

TEST(ParseTimeout, Table) {
  struct Case {
    const char* text;
    int32_t timeout;
  };
  const Case cases[] = {
      {"", 15},
      {"abc", 15},
      {"+", 15},
      {"-", 15},
      {"$", 15},
      {"-$", 15},
      {"12a", 15},
      {"1 2", 15},
      {"1000", 999},
      {"2147483647", 999},
      {"2147483648", 15},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 15},
      {"$1E", 30},
      {"$1e", 30},
      {"+$1E", 30},
      {"-$10", -16},
      {"$1G", 15},
      {"007", 7},
      {"0", 0},
      {"-0", 0},
      {"-1", -1},
      {"+5", 5},
      {"999", 999},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", 999},
      {"-$80000000", INT32_MIN},
      {"$100000000", 15},
      {"$000000001", 1},
      {"--1", 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cover::ParseTimeout(c.text), c.timeout) << '"' << c.text << '"';
  }
}

TEST(CommandTail, WordsSplitAtControlCharactersAndBlanks) {
  using Words = std::array<std::string, 2>;
  EXPECT_EQ(cover::CommandParameters(""), (Words{"", ""}));
  EXPECT_EQ(cover::CommandParameters(" 5 MAY"), (Words{"5", "MAY"}));
  EXPECT_EQ(cover::CommandParameters("\t5\x01\x1FMAY  extra words"), (Words{"5", "MAY"}));
  // No quoting: a quote is part of a word.
  EXPECT_EQ(cover::CommandParameters("\"5 MAY\""), (Words{"\"5", "MAY\""}));
  // Only codes of 32 or less separate; 127 and above belong to the word.
  EXPECT_EQ(cover::CommandParameters("\x7F \xE9t\xE9"), (Words{"\x7F", "\xE9t\xE9"}));
}

TEST(CommandTail, JoinedWithBlanksAndCutAt126) {
  EXPECT_EQ(cover::BuildCommandTail({}), "");
  EXPECT_EQ(cover::BuildCommandTail({"5", "MAY", "x"}), "5 MAY x");
  const std::string tail = cover::BuildCommandTail({"1", std::string(200, 'D')});
  EXPECT_EQ(tail.size(), 126u);
  EXPECT_EQ(cover::CommandParameters(tail)[1], std::string(124, 'D'));
}

}  // namespace
