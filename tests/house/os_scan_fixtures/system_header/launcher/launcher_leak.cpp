// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A launcher that reaches for the system itself.
#include <unistd.h>

#include <string>
