// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The system's own side may test for it and include its headers.
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
