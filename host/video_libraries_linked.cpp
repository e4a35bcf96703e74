// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/video_libraries.h"

namespace host {

bool LoadVideoLibraries(std::string&) {
  return true;
}

}  // namespace host
