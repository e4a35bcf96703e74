// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS's file layer seen from outside, for the tests and fuzz harnesses that give a PC its files
// and its failures: files held in memory (found before the disk), the search directories after
// the current one, and injected failures. A program never includes this header; it reaches
// DOS through pc.h, which does not hand these on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace pc {

class DosSeams {
 public:
  explicit DosSeams(Dos& dos) : dos_(dos) {}

  void AddMemoryFile(const std::string& name, std::vector<uint8_t> bytes);
  void SetSearchDirs(std::vector<std::string> dirs);
  void InjectFault(const DosFault& fault);

 private:
  Dos& dos_;
};

}  // namespace pc
