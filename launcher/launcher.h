// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue as its readers met it: the cover, and when it ends normally, the walker, one after
// the other in one window (or headless), each on a fresh PC, in the host's invocation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/invocation.h"
#include "host/runner.h"
#include "launcher/launcher_options.h"

namespace zorbvelk {

// Reads the issue on runner in its running order (running_order.h): runs[0] is the cover's run,
// runs[1] the walker's. Says, in one line (given to say without its line feed), why the issue
// ends when that needs saying (exit_reasons.h). Returns the launcher's exit code: the walker's,
// or the cover's when the walker did not run.
int ReadIssue(host::Runner& runner, const std::vector<host::RunDescription>& runs,
              const std::function<void(const std::string& line)>& say);

// The launcher after its command line has been read: the invocation of both programs in the one
// window (none headless). Returns the exit code: 2 when no window can be opened or a recording
// cannot be replayed or made. Its lines go to standard error, each written at once. (Not
// through std::cerr: the C++ streams would bring the whole of the runtime's locales into the
// program, a third of its code and about half a MB of a window's resident memory.)
int Launch(const LauncherOptions& options, host::WindowOpener openWindow);

}  // namespace zorbvelk
