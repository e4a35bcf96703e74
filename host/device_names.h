// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The names that Windows keeps for its devices. A file name whose part before the first dot,
// trailing spaces cut, is CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 (and COM or LPT with a
// superscript 1, 2 or 3), CONIN$ or CONOUT$, in any letter case, opens that device on Windows,
// whatever its extension: `con.png` is the console, `NUL .txt` the null device. A session is
// replayed alike everywhere, so such a shot is refused on every system.
#pragma once

#include <string_view>

namespace host {

// Whether a bare file name (no directory part) names one of Windows' devices.
bool IsDeviceName(std::string_view name);

// Why a recorded shot of such a name is refused.
constexpr std::string_view kDeviceShotFault =
    "a recorded shot names a file, not one of Windows' devices (CON, PRN, AUX, NUL, COM1-9, "
    "LPT1-9, CONIN$, CONOUT$, with any extension)";

}  // namespace host
