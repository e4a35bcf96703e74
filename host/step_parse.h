// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The steps' syntax (see the run contract): a step of a comma-separated script, and a line of a
// recorded session's steps, which may also be a time note.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/script_step.h"

namespace host {

// The step of a comma-separated script that starts at byte pos of text; pos then moves past the
// comma that ends it, or past the end of text after the last step. False with reason set when
// the step is malformed (step.text holds it either way).
bool ParseCommaStep(std::string_view text, size_t& pos, ScriptStep& step, std::string& reason);

// A line of a recorded session's steps: a time note or a script step. False with reason set when
// it is neither.
bool ParseStepLine(std::string_view line, ScriptStep& step, std::string& reason);

}  // namespace host
