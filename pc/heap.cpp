// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/heap.h"

#include <new>

namespace pc {

bool Allocates(const std::function<void()>& allocate) {
#if defined(__cpp_exceptions)
  try {
    allocate();
  } catch (const std::bad_alloc&) {
    return false;
  }
#else
  allocate();
#endif
  return true;
}

}  // namespace pc
