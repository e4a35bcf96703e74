// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A DOS file read that asks which system it runs on.
#include <cstdint>

#ifdef _WIN32
constexpr int kPieces = 2;
#else
constexpr int kPieces = 1;
#endif
