// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A build option, the standard library, and a system named in a comment (_WIN32 on Windows)
// or a name that contains a macro's letters are not a test of the system.
#include <cstdio>
#include <ctime>

#include "pc/pc.h"

#if defined(ZV_VIDEO_WEBM) || ZV_LINUX_LIKE  // not __linux__ itself
constexpr int kWebm = 1;
#endif
