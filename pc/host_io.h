// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writing to the host's file descriptors, which the PC's DOS does for redirected standard
// output and the host does for its messages, shots, recorded sessions and captured errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

// Writes every byte to the host descriptor fd, writing again after a write that a signal
// interrupted and after one that took only part of the bytes. Returns how many bytes went out:
// all of them, or fewer when a write failed or wrote nothing. After a shortfall errno says why
// (EIO when a write wrote nothing without a fault of its own).
size_t WriteAll(int fd, std::span<const uint8_t> bytes);
size_t WriteAll(int fd, std::string_view text);

}  // namespace pc
