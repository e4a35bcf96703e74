// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Numbered names (clip-2.mkv, shot-1.png), and the search for a free one: each number's name is
// claimed in turn until a claim takes one, so that nothing that has a name is replaced.
#pragma once

#include <functional>
#include <string>

namespace host {

// name with "-number" before its extension, which starts at the last dot of its last component
// ("out.d/my.clip.mkv" and 12: "out.d/my.clip-12.mkv"); at its end when that has no dot
// ("dir.v2/noext-1").
std::string NumberedName(const std::string& name, int number);

// The outcome of a search for a free number.
struct FreeNumber {
  int number = 0;   // the number claimed, or the one whose claim failed
  int failure = 0;  // 0 when claimed; EEXIST when each number's name was had; else the errno
};

// Claims the first free one of the numbers first to last: claim(number) takes that number's
// name and returns 0, or returns EEXIST when something has the name and goes on to the next,
// or another errno when the name cannot be had, which ends the search.
FreeNumber ClaimFreeNumber(int first, int last, const std::function<int(int number)>& claim);

}  // namespace host
