#include "launcher/exit_reasons.h"

#include <cstring>

namespace zorbvelk {

namespace {

struct CodeMeaning {
  int code;
  const char* meaning;
};

// The DOS error numbers of the file layer, the run-time error numbers, and 255 for a stop.
// Code 2 is also what a program returns for a fault in its command line or when it cannot
// open a window; its own message above says which.
constexpr CodeMeaning kCoverCodes[] = {
    {2, "a file was not found, a bad option, or no display"},
    {3, "path not found"},
    {4, "too many open files"},
    {5, "a data file could not be opened: access denied"},
    {6, "invalid file handle"},
    {12, "invalid file access code"},
    {30, "a data file could not be read"},
    {100, "a data file is too short"},
    {203, "out of memory"},
    {255, "closed or interrupted"},
};
constexpr int kStopCode = 255;

std::string SignalText(int signal) {
  std::string text = "signal " + std::to_string(signal);
  if (const char* name = strsignal(signal); name != nullptr) text += std::string(" (") + name + ")";
  return text;
}

}  // namespace

const char* ExecutableName(Program program) {
  return program == Program::kCover ? "zvkcover" : "roamer";
}

std::string CoverCodeMeaning(int code, bool byScript) {
  if (code == kStopCode && byScript) return "its script ended or typed Ctrl+Break";
  for (const CodeMeaning& entry : kCoverCodes) {
    if (entry.code == code) return entry.meaning;
  }
  return "";
}

std::string DescribeStop(int signal) {
  return "asked to stop by " + SignalText(signal);
}

std::string DescribeEnd(Program program, const ChildEnd& end, bool byScript) {
  const std::string who = program == Program::kCover ? "the cover" : "the walker";
  if (end.signalled) {
    return who + " was stopped by " + SignalText(end.code);
  }
  std::string text = who + " ended with code " + std::to_string(end.code);
  const std::string meaning =
      program == Program::kCover ? CoverCodeMeaning(end.code, byScript) : "";
  if (!meaning.empty()) text += " (" + meaning + ")";
  return text;
}

}  // namespace zorbvelk
