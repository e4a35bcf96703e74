// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/free_names.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace host {
namespace {

// Checks with two tables how a number is put into a file name and how a free number is searched
// for. The search claims numbers through a callback that answers 0 or an errno value, so the test
// needs no real files.
TEST(FreeNames, TheNumberGoesBeforeTheLastComponentsExtension) {
  struct Case {
    std::string name;
    int number;
    std::string numbered;
  };
  // Only a dot after the last slash starts an extension, so "dir.v2/noext" gains its number at the
  // end.
  const Case cases[] = {
      {"clip.mkv", 2, "clip-2.mkv"},
      {"out.d/my.clip.mkv", 12, "out.d/my.clip-12.mkv"},
      {"dir.v2/noext", 1, "dir.v2/noext-1"},
      {"noext", 3, "noext-3"},
      {"dir/.mkv", 2, "dir/-2.mkv"},  // a video's name may be its ending alone
      {"..png", 1, ".-1.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberedName(c.name, c.number), c.numbered) << c.name;
}

TEST(FreeNames, TheSearchTakesTheFirstFreeNumberAndStopsAtAFailure) {
  struct Case {
    std::set<int> taken;
    int failingAt;  // where a claim fails otherwise than EEXIST; -1 for nowhere
    int first, last;
    // When the range runs out, number is the last one allowed and failure is EEXIST, even for 7 to
    // 6, where nothing is tried.
    FreeNumber found;
    std::vector<int> tried;
  };
  const Case cases[] = {
      {{}, -1, 0, 5, {0, 0}, {0}},
      {{0, 1, 2}, -1, 0, 5, {3, 0}, {0, 1, 2, 3}},
      {{4}, -1, 4, 6, {5, 0}, {4, 5}},
      {{1}, 2, 1, 5, {2, EACCES}, {1, 2}},
      {{0, 1, 2}, -1, 0, 2, {2, EEXIST}, {0, 1, 2}},
      {{}, -1, 7, 6, {6, EEXIST}, {}},  // no number to try
  };
  for (const Case& c : cases) {
    std::vector<int> tried;
    const FreeNumber found = ClaimFreeNumber(c.first, c.last, [&](int number) {
      // Logged before answering, so tried also shows that no claim follows a success or an EACCES.
      tried.push_back(number);
      if (number == c.failingAt) return EACCES;
      return c.taken.contains(number) ? EEXIST : 0;
    });
    EXPECT_EQ(found.number, c.found.number);
    EXPECT_EQ(found.failure, c.found.failure);
    EXPECT_EQ(tried, c.tried);
  }
}

}  // namespace
}  // namespace host
