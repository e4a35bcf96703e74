// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "launcher/exit_reasons.h"

namespace zorbvelk {

namespace {

struct CodeMeaning {
  int code;
  const char* meaning;
};

// The DOS error numbers of the file layer, the run-time error numbers, and 255 for the
// cover's own stop. (A bad option or a missing display is the launcher's own fault, found
// before the cover starts.)
constexpr CodeMeaning kCoverCodes[] = {
    {2, "a data file was not found"},
    {3, "path not found"},
    {4, "too many open files"},
    {5, "a data file could not be opened: access denied"},
    {6, "invalid file handle"},
    {12, "invalid file access code"},
    {30, "a data file could not be read"},
    {100, "a data file is too short"},
    {203, "out of memory"},
    {255, "stopped by Ctrl+Break"},
};

constexpr const char* kNotGoingOn = "; not going on to the issue";

}  // namespace

std::string CoverCodeMeaning(int code) {
  for (const CodeMeaning& entry : kCoverCodes) {
    if (entry.code == code) return entry.meaning;
  }
  return "";
}

std::string DescribeEnd(IssueProgram program, const host::RunEnd& end, bool scripted) {
  if (program == IssueProgram::kWalker) {
    return end.code == 0 ? "" : "the walker ended with code " + std::to_string(end.code);
  }
  std::string meaning;
  switch (end.cause) {
    case host::RunEndCause::kWindowClosed:
      return "closed";
    case host::RunEndCause::kQuitRequested:
      return "interrupted";
    case host::RunEndCause::kScriptEnded:
      meaning = scripted ? "its script ended" : "headless without a script";
      break;
    case host::RunEndCause::kShotFailed:
      meaning = "a shot of its script could not be written";
      break;
    case host::RunEndCause::kVideoFailed:
      meaning = "its video could not be written";
      break;
    case host::RunEndCause::kRecordingChanged:
      meaning = "its recording changed while it was replayed";
      break;
    case host::RunEndCause::kProgram:
      if (end.code == 0) return "";
      meaning = CoverCodeMeaning(end.code);
      break;
  }
  std::string text = "the cover ended with code " + std::to_string(end.code);
  if (!meaning.empty()) text += " (" + meaning + ")";
  return text + kNotGoingOn;
}

}  // namespace zorbvelk
