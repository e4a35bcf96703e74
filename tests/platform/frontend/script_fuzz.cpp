// libFuzzer harness: any bytes as a script and as one option word. A parsed script must run to
// its end at idle points (one each, and N more for frames:N), and every refusal must be one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/frontend/options.h"
#include "platform/frontend/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<pc::Script> script = pc::ParseScript(text, error);
  if (!script) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
  } else {
    // Every step is done within one idle point, but for frames:N, which takes N of them; a wait
    // is passed by the clock's jump below.
    int64_t idlePoints = static_cast<int64_t>(script->size()) + 1;
    for (const pc::ScriptStep& step : *script) {
      if (step.kind == pc::ScriptStep::Kind::kFrames) idlePoints += step.frames;
    }
    constexpr int64_t kMostIdlePoints = 1000000;  // a longer run says nothing more
    pc::ScriptRunner runner(*script);
    int64_t now = 0;
    for (int64_t i = 0; i <= idlePoints && idlePoints <= kMostIdlePoints; ++i) {
      if (runner.AtIdlePoint(now).exhausted) break;
      now += int64_t{1000000} * 1000000000;  // past any wait
      if (i == idlePoints) std::abort();
    }
  }
  std::string optionError;
  if (!pc::ParseOptions({"--script", std::string(text)}, optionError) &&
      optionError.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}
