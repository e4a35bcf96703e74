// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/support/program_end.h"

#include "pc/startup.h"

namespace test {

int ExitCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pc::ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

}  // namespace test
