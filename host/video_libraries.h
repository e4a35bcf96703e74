// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// FFmpeg's libraries, which only a session with a video uses. Where they are shared libraries
// (Linux) the programs do not link them: they are loaded when the first video opens, so that a
// run without one neither maps them nor pays for their start (several MB of resident memory in
// a window). The functions that the video code calls are this file's side's own, each passing
// the call on to the library's. On Windows the libraries are linked in and there is nothing to
// load.
#pragma once

#include <string>

namespace host {

// Loads FFmpeg's libraries, once; false, with the reason in error, when they cannot be loaded
// or lack a function the video code calls. The video code calls none of theirs before this.
bool LoadVideoLibraries(std::string& error);

}  // namespace host
