#include "launcher/exit_reasons.h"

#include <cstring>

namespace zorbvelk {

const char* ExecutableName(Program program) {
  return program == Program::kCover ? "zvkcover" : "roamer";
}

std::string CoverCodeMeaning(int code) {
  // DOS error numbers of the file layer, the run-time error numbers, and 255 for a stop.
  switch (code) {
    case 2: return "a file was not found, or a fault in its command line";
    case 3: return "path not found";
    case 4: return "too many open files";
    case 5: return "a data file could not be opened: access denied";
    case 6: return "invalid file handle";
    case 12: return "invalid file access code";
    case 30: return "a data file could not be read";
    case 100: return "a data file is too short";
    case 203: return "out of memory";
    case 255: return "closed or interrupted";
    default: return "";
  }
}

namespace {

std::string SignalText(int signal) {
  std::string text = "signal " + std::to_string(signal);
  if (const char* name = strsignal(signal); name != nullptr) text += std::string(" (") + name + ")";
  return text;
}

}  // namespace

std::string DescribeStop(int signal) { return "asked to stop by " + SignalText(signal); }

std::string DescribeEnd(Program program, const ChildEnd& end) {
  const std::string who = program == Program::kCover ? "the cover" : "the walker";
  if (end.signalled) {
    return who + " was stopped by " + SignalText(end.code);
  }
  std::string text = who + " ended with code " + std::to_string(end.code);
  const std::string meaning = program == Program::kCover ? CoverCodeMeaning(end.code) : "";
  if (!meaning.empty()) text += " (" + meaning + ")";
  return text;
}

}  // namespace zorbvelk
