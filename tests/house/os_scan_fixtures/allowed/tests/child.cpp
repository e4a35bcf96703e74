// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Tests drive the programs through the system, and are not scanned.
#include <sys/wait.h>
#include <unistd.h>
