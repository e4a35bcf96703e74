// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/png_library.h"

namespace host {

bool LoadPngLibrary(std::string&) {
  return true;
}

}  // namespace host
