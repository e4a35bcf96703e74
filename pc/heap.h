// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Whether the heap gives a program what it asks for: a program stops with its run-time error
// when it does not, as its run-time library did on a full heap.
#pragma once

#include <functional>

namespace pc {

// Runs allocate and says whether its allocations were met. In a build without exceptions (the
// browser's, which grows its memory as asked) an allocation that fails aborts there instead.
bool Allocates(const std::function<void()>& allocate);

}  // namespace pc
