// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser toolkit outside the browser's module.
#include <emscripten.h>
