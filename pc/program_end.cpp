// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/program_end.h"

#include <cstdlib>  // IWYU pragma: keep (std::abort, in a build without exceptions)
#include <utility>

namespace pc {

namespace {

// One program runs at a time in a process, so one handler serves.
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void EndRunningProgram(int code) {
#if defined(__cpp_exceptions)
  throw ProgramEnd{code};
#else
  if (const std::function<void(int)> handler = Handler()) handler(code);
  std::abort();
#endif
}

void SetProgramEndHandler(std::function<void(int code)> handler) {
  Handler() = std::move(handler);
}

}  // namespace pc
