// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as a command line, words split at NUL bytes. A refusal is one
// non-empty line; an accepted line keeps its values within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string error;
  const std::optional<host::Options> options = host::ParseOptions(args, error);
  if (!options) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (options->fps < 1 || options->fps > 1000) std::abort();
  if (options->scale < 0) std::abort();
  if (options->programArgs.size() > args.size()) std::abort();
  return 0;
}
