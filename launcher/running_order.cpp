// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/running_order.h"

#include "cover/program.h"
#include "walker/program.h"

namespace zorbvelk {

const pc::ProgramSpec& ProgramSpecOf(Program program) {
  return program == Program::kCover ? cover::Program() : walker::Program();
}

std::optional<Program> NextProgram(Program program, const host::RunEnd& end) {
  if (program == Program::kCover && end.cause == host::RunEndCause::kProgram && end.code == 0) {
    return Program::kWalker;
  }
  return std::nullopt;
}

}  // namespace zorbvelk
