// The running order: the cover, then the walker, which comes only after a cover that
// ended by itself with code 0. The launcher's ReadIssue and the page's module both follow it.
#pragma once

#include <array>
#include <string_view>

namespace zorbvelk {

// The programs of the issue by their names, in the order in which they run.
inline constexpr std::array<std::string_view, 2> kRunningOrder{"zvkcover", "roamer"};

// Whether the issue goes on after a program that ended with code; endedByItself is false for
// one that was closed, interrupted or stopped by its script's end.
constexpr bool LeadsOn(bool endedByItself, int code) {
  return endedByItself && code == 0;
}

}  // namespace zorbvelk
