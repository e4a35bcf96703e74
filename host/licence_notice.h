// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What every program's --version says after its name and version: who holds the copyright, on
// which terms the program may be passed on, and that it comes without warranty, in the words
// that GNU programs use, so that a reader finds them where they are used to look.
#pragma once

namespace host {

inline constexpr const char* kLicenceNotice =
    "Copyright (C) 2026 The ZORB VELK authors.\n"
    "License GPL-2.0-or-later: GNU GPL version 2 or later "
    "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace host
