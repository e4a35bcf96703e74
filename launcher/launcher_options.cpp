// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/launcher_options.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "launcher/running_order.h"

namespace zorbvelk {
namespace {

constexpr std::string_view kHelpHint = " (try 'zorbvelk --help')";

}  // namespace

std::optional<LauncherOptions> ParseLauncherOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  // kScriptOptions puts the two script options in running order, which coverScript() and
  // walkerScript() index as 0 and 1.
  std::optional<host::Options> common = host::ParseOptions(args, error, kScriptOptions);
  if (!common) {
    error += kHelpHint;
    return std::nullopt;
  }
  LauncherOptions options;
  // Fills only the host::Options part; the cover's own fields are set below, from the programArgs
  // moved in here.
  static_cast<host::Options&>(options) = std::move(*common);

  // The cover's parameters: what follows the options.
  const std::vector<std::string>& words = options.programArgs;
  if (words.size() > 2) {
    error = "too many parameters: at most a time-out and a date word" + std::string(kHelpHint);
    return std::nullopt;
  }
  // The issue's words come first and the given ones replace them by position: with only "30"
  // given, the date word stays the issue's.
  options.coverArgs = ProgramSpecOf(IssueProgram::kCover).issueWords;
  if (options.coverArgs.size() < words.size()) options.coverArgs.resize(words.size());
  for (size_t k = 0; k < words.size(); ++k) options.coverArgs[k] = words[k];
  // Tells a word typed the same as the issue's from one not given at all.
  options.coverArgsGiven = !words.empty();
  return options;
}

}  // namespace zorbvelk
