// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/free_names.h"

#include <cerrno>
#include <cstddef>

namespace host {

// Builds numbered file names and tries numbers in ascending order until a claim returns something
// other than EEXIST.
std::string NumberedName(const std::string& name, int number) {
  const size_t slash = name.rfind('/');
  const size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  // In "dir.v2/noext" the last dot is at 3, before lastStart at 7, so it belongs to the directory.
  if (dot == std::string::npos || dot < lastStart) dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(number) + name.substr(dot);
}

FreeNumber ClaimFreeNumber(int first, int last, const std::function<int(int number)>& claim) {
  for (int number = first; number <= last; ++number) {
    const int failure = claim(number);
    if (failure != EEXIST) return {number, failure};
  }
  // An empty range, first above last, also ends here, with no claim made.
  return {last, EEXIST};
}

}  // namespace host
