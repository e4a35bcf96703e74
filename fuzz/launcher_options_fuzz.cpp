// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as the launcher's command line, words split at NUL bytes, with a
// script for each of its two programs among them. A refusal is one line that ends with the hint
// to the help; an accepted line keeps its values within their ranges, never takes a script
// together with a replay, and its scripts, written again step by step, read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/script.h"
#include "launcher/launcher_options.h"

namespace {

constexpr std::string_view kHelpHint = " (try 'zorbvelk --help')";

void RequireReadsTheSame(const std::optional<host::Script>& script) {
  if (!script) return;
  std::string text;
  for (const host::ScriptStep& step : *script) {
    if (step.kind == host::ScriptStep::Kind::kTime) std::abort();  // only sessions note the time
    if (!text.empty()) text += ',';
    text += step.text;
  }
  std::string error;
  const std::optional<host::Script> again = host::ParseScript(text, error);
  if (!again || again->size() != script->size()) std::abort();
  // Both in step, as the runner reads them: indexing reads each script again from its start.
  for (auto a = script->begin(), b = again->begin(); a != script->end(); ++a, ++b) {
    if (a->kind != b->kind || a->key.word != b->key.word || a->key.kind != b->key.kind ||
        a->waitNs != b->waitNs || a->shotPath != b->shotPath || a->frames != b->frames) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string error;
  const std::optional<zorbvelk::LauncherOptions> options =
      zorbvelk::ParseLauncherOptions(args, error);
  if (!options) {
    if (error.size() <= kHelpHint.size() || error.find('\n') != std::string::npos ||
        error.compare(error.size() - kHelpHint.size(), kHelpHint.size(), kHelpHint) != 0) {
      std::abort();
    }
    return 0;
  }
  if (options->fps < 1 || options->fps > 1000 || options->scale < 0 || options->scale > 16) {
    std::abort();
  }
  if (options->coverArgs.size() != 2) std::abort();
  if (options->replay && (options->coverScript() || options->walkerScript())) std::abort();
  RequireReadsTheSame(options->coverScript());
  RequireReadsTheSame(options->walkerScript());
  return 0;
}
