// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/version.h"

// The build gives the project's version; a build that does not is version 0.
#ifndef ZV_VERSION
#define ZV_VERSION "0"
#endif

namespace host {

const char* Version() {
  return ZV_VERSION;
}

}  // namespace host
