// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as a script and as one option word. A parsed script must run to
// its end at idle points (one each, and N more for frames:N), and every refusal must be one line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "host/options.h"
#include "host/script.h"
#include "host/script_runner.h"

namespace {

// A parsed script must run to its end: every step is done within one idle point, but for
// frames:N, which takes N of them; each idle point moves the clock past the longest wait, so
// that a wait ends at the next one.
void RunToItsEnd(const host::Script& script) {
  int64_t idlePoints = static_cast<int64_t>(script.size()) + 1;
  int64_t longestWaitNs = 0;
  for (const host::ScriptStep& step : script) {
    if (step.kind == host::ScriptStep::Kind::kFrames) idlePoints += step.frames;
    if (step.kind == host::ScriptStep::Kind::kWait) {
      longestWaitNs = std::max(longestWaitNs, step.waitNs);
    }
  }
  const int64_t stepNs = longestWaitNs + 1;
  constexpr int64_t kMostIdlePoints = 1000000;  // a longer run says nothing more
  if (idlePoints > kMostIdlePoints || idlePoints >= std::numeric_limits<int64_t>::max() / stepNs) {
    return;
  }
  host::ScriptRunner runner(script);
  int64_t now = 0;
  for (int64_t i = 0; i <= idlePoints; ++i) {
    if (runner.AtIdlePoint(now).exhausted) return;
    now += stepNs;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<host::Script> script = host::ParseScript(text, error);
  if (!script) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
  } else {
    RunToItsEnd(*script);
  }
  std::string optionError;
  if (!host::ParseOptions({"--script", std::string(text)}, optionError) &&
      optionError.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}
