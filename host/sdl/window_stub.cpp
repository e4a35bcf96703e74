// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The window of a build without SDL: there is none, and the programs run only headless.
#include "host/window.h"

namespace host {

std::unique_ptr<Frontend> OpenWindow(const WindowOptions& options, std::string& error) {
  (void)options;
  error = "this build has no window support";
  return nullptr;
}

}  // namespace host
