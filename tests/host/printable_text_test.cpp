// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/printable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace host {
namespace {

using namespace std::string_literals;

TEST(PrintableText, BytesOutsidePrintableAsciiAreHexEscapes) {
  struct Case {
    std::string text;
    std::string printable;
  };
  const Case cases[] = {
      {"plain words ~", "plain words ~"},
      {"tab\there", "tab\\x09here"},
      {"nul\0end"s, "nul\\x00end"},
      {"\x7F\x80\xFF", "\\x7F\\x80\\xFF"},
      {"caf\xC3\xA9", "caf\\xC3\\xA9"},
      {"a\\b", "a\\b"},  // a printable backslash stays as it is
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.printable) << c.printable;
}

// A word of a recorded session keeps no blank and no backslash: a refused backslash doubles,
// so that \\x41 reads back as itself and not as A.
TEST(PrintableText, ARefusedBackslashIsDoubled) {
  const auto word = [](unsigned char c) { return c > 0x20 && c < 0x7F && c != '\\'; };
  EXPECT_EQ(EscapeBytes("a\\x41 b", word), "a\\\\x41\\x20b");
  EXPECT_EQ(EscapeBytes("\\", word), "\\\\");
}

TEST(PrintableText, ALongTextIsQuotedByItsStartAndItsWholeLength) {
  const std::string forty(40, 'a');
  EXPECT_EQ(PrintableStart(forty), forty);
  EXPECT_EQ(PrintableStart(forty + "b"), forty + "\u2026 (41 bytes)");
  EXPECT_EQ(PrintableStart(std::string(1000, 'a')), forty + "\u2026 (1,000 bytes)");
  EXPECT_EQ(PrintableStart(std::string(1234567, '\n')),
            Printable(std::string(40, '\n')) + "\u2026 (1,234,567 bytes)");
}

}  // namespace
}  // namespace host
