// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// File names as DOS compares them: letters without regard to case, in ASCII only, whatever the
// host's locale; every other byte as it is. DOS (dos.cpp) and the host's files for it
// (host/os/*_dos_files.cpp) find a name by this one rule.
#pragma once

#include <algorithm>
#include <string_view>

namespace pc {

inline char DosUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return DosUpper(x) == DosUpper(y);
         });
}

}  // namespace pc
