// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/running_order.h"

#include "cover/program.h"
#include "walker/program.h"

namespace zorbvelk {

// Whatever is not the cover gets the walker's, so a further program would need a case of its own
// here.
const pc::ProgramSpec& ProgramSpecOf(IssueProgram program) {
  return program == IssueProgram::kCover ? cover::ThisProgram() : walker::ThisProgram();
}

// ReadIssue loops until this returns nothing, so the last program must lead nowhere.
std::optional<IssueProgram> NextProgram(IssueProgram program, const host::RunEnd& end) {
  if (program == IssueProgram::kCover && end.cause == host::RunEndCause::kProgram &&
      end.code == 0) {
    return IssueProgram::kWalker;
  }
  return std::nullopt;
}

}  // namespace zorbvelk
