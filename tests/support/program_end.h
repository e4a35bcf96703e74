// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Running a piece of a program that may end it, as main would see the end.
#pragma once

#include <functional>

namespace test {

// Runs f; the exit code when it ended the program (pc::ProgramEnd), -1 when it returned.
int ExitCodeOf(const std::function<void()>& f);

}  // namespace test
