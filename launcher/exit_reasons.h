// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The one-line reasons the launcher gives when a program of the issue does not end normally.
#pragma once

#include <string>

#include "host/runner.h"
#include "launcher/running_order.h"

namespace zorbvelk {

// What an exit code of the cover, ended by itself, means; empty for a code it is not known to
// return.
std::string CoverCodeMeaning(int code);

// The line (without "zorbvelk: " in front) that says how a program ended, or empty when it
// ended as the reader meant it to and nothing needs saying: the cover with code 0, the walker
// with code 0 however it came to its end. A cover closed by the reader, or asked to end by a
// signal, gets a calm word ("closed", "interrupted"); any other end of the cover says its code
// and why, and that the issue does not go on. scripted: the program had a script (a headless
// run without one ends as if its script were used up).
std::string DescribeEnd(IssueProgram program, const host::RunEnd& end, bool scripted);

}  // namespace zorbvelk
