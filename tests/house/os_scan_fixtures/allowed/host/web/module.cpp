// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's module includes its toolkit.
#include <emscripten.h>
#include <emscripten/html5.h>
