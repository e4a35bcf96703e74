// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The version of the build, as --version and every recording name it.
#pragma once

namespace host {

const char* Version();

}  // namespace host
