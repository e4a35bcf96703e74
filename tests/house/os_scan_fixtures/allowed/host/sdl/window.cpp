// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window may differ from system to system.
#ifdef _WIN32
#include <windows.h>
#endif
