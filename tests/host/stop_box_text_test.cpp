// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The stop message's box: lines that a screen shows whole, a list of places one a line.
#include "host/stop_box_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace host {
namespace {

// Checks StopBoxText in two ways: a table of messages with the exact text wanted at a given width,
// then one long message where only the width of each resulting line is held to the limit. In the
// table, what is printed on a mismatch to tell which case failed.
struct WrapCase {
  const char* what;
  std::string message;
  int columns;
  std::string want;
};

TEST(StopBoxText, WrapsLongLinesAtTheirListThenAtPathsAndSpaces) {
  // At 40 columns a continued line has 38 left after its indent of two, so the 60 letters split
  // into 38 and 22, and the 50 into 38 and 12.
  const std::string deep = "/home/reader/" + std::string(60, 'a') + "/" + std::string(50, 'b');
  const WrapCase cases[] = {
      {"short lines stay as they are", "Error: Font file FONT7X7.DAT not found.\nsecond\n", 76,
       "Error: Font file FONT7X7.DAT not found.\nsecond\n"},
      {"a last line without its line feed gets one", "one", 76, "one\n"},
      {"a list of places, one a line",
       "looked for F.DAT (in any letter case) in /a/bb/ccc (the current directory), /usr/share/zv, "
       "/opt/zv",
       40,
       "looked for F.DAT (in any letter case) in\n  /a/bb/ccc (the current directory),\n"
       "  /usr/share/zv,\n  /opt/zv\n"},
      {"a path longer than the line breaks after a slash", "in " + deep, 40,
       "in /home/reader/\n  " + std::string(38, 'a') + "\n  " + std::string(22, 'a') + "/\n  " +
           std::string(38, 'b') + "\n  " + std::string(12, 'b') + "\n"},
      {"numbers with commas are no list", "PLASPIC.DAT holds 1,024 bytes; PLASPIC.DAT is 76,800",
       30, "PLASPIC.DAT holds 1,024 bytes;\n  PLASPIC.DAT is 76,800\n"},
      {"columns below 20 are 20", std::string(25, 'x'), 5, std::string(20, 'x') + "\n  xxxxx\n"},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(StopBoxText(c.message, c.columns), c.want) << c.what;
  }
}

// The message that a long build path made wider than the screen: every line now fits.
TEST(StopBoxText, NoLineIsWiderThanTheColumns) {
  // With its slash this is 151 characters without a space or a further slash to break at.
  const std::string dir = "/" + std::string(150, 'd');
  const std::string message =
      "Error: Font file FONT7X7.DAT not found.\nlooked for FONT7X7.DAT (in any "
      "letter case) in " +
      dir + " (the current directory), " + dir + ", " + dir +
      "/share/zorbvelk, /usr/local/share/zorbvelk\n";
  // No width is passed, so this covers the default one.
  std::istringstream lines(StopBoxText(message));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // The message is plain ASCII, so bytes and columns are the same count.
    EXPECT_LE(line.size(), static_cast<size_t>(kStopBoxColumns)) << line;
  }
  // Without a lower bound, an empty result would pass, as the loop would have no line to check.
  EXPECT_GE(count, 9);
}

}  // namespace
}  // namespace host
