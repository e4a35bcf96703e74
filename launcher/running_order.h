// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue's running order: the cover, and when it ended by itself at its end, the walker. The
// launcher reads the issue by it, and so does the browser's module.
#pragma once

#include <optional>
#include <string_view>

#include "host/runner.h"
#include "pc/program_spec.h"

namespace zorbvelk {

// The issue's own name, the launcher's: in its messages and its recordings.
inline constexpr const char* kLauncherName = "zorbvelk";

// The issue's programs, in their running order.
enum class IssueProgram { kCover, kWalker };
inline constexpr IssueProgram kFirstProgram = IssueProgram::kCover;
inline constexpr int kProgramCount = 2;
// The options that give each program of the issue its script, in the running order.
inline constexpr std::string_view kScriptOptions[kProgramCount] = {"--cover-script",
                                                                   "--walker-script"};

// The `ProgramSpec` of the program (cover::ThisProgram(), walker::ThisProgram()).
const pc::ProgramSpec& ProgramSpecOf(IssueProgram program);

// The program that runs after program ended as end; nothing when the issue ends there. Only a
// cover that ended by itself with exit code 0 leads on: one closed, interrupted or stopped by its
// script ends the issue whatever its code, and the walker is the last.
std::optional<IssueProgram> NextProgram(IssueProgram program, const host::RunEnd& end);

}  // namespace zorbvelk
