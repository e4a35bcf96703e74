// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libpng, which only a shot uses. Where it is a shared library (Linux) the programs do not link
// it: it is loaded at the first shot, so that a run without one neither maps it nor its zlib
// (about 180 KB of a window's resident memory). The functions that the shots call are this
// file's side's own, each passing the call on to the library's. Elsewhere (Windows, the browser)
// it is linked in and there is nothing to load.
#pragma once

#include <string>

namespace host {

// Loads libpng, once; false, with the reason in error, when it cannot be loaded or lacks a
// function the shots call. The shots call none of its functions before this.
bool LoadPngLibrary(std::string& error);

}  // namespace host
