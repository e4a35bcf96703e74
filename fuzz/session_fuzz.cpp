// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as a recorded session's file, both a program's own session and
// the launcher's of two runs. A refusal is one line that names the file and the line; a session
// that is read, written again with the recorder's own lines, reads the same; and the checks of
// its runs that a program and the launcher make either accept them or refuse them in one line.
//
// The same bytes as a file that changes between its reading and its replay: read from a file,
// then changed in place (into the bytes after a line "#changed", or else with every shot pointed
// at the parent directory), its steps as a replay takes them hold no shot but of a bare name, and
// the fault that ends them is one line that names the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/printable_text.h"
#include "host/script.h"
#include "host/session_file.h"

namespace {

constexpr int64_t kNsPerHundredth = 10000000;

int64_t TimeOfDayNs(const pc::DosTime& t) {
  return (((int64_t{t.hours} * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths) *
         kNsPerHundredth;
}

// A refusal names the file and a line ("s.rec:N: ...") and is one line.
void RequireOneLine(const std::string& error) {
  if (error.rfind("s.rec:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
}

// The session as a recording writes it: the first line, then each run with its head line, its
// options, its words and its steps.
std::string Written(const host::Session& session) {
  std::string text = host::SessionFirstLine(session.program, session.programVersion) + "\n";
  for (const host::SessionRun& run : session.runs) {
    text += host::RunHeadLine(run.program) + "\n";
    if (run.clock) text += host::ClockLine(TimeOfDayNs(*run.clock)) + "\n";
    if (run.fps) text += host::FpsLine(*run.fps) + "\n";
    text += host::WordsLine(run.words) + "\n";
    for (const host::ScriptStep& step : run.steps) {
      const bool note = step.kind == host::ScriptStep::Kind::kTime;
      text += (note ? host::TimeNoteLine(step.timeOfDayNs) : step.text) + "\n";
    }
  }
  return text;
}

bool SameTime(const std::optional<pc::DosTime>& a, const std::optional<pc::DosTime>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || TimeOfDayNs(*a) == TimeOfDayNs(*b);
}

bool SameStep(const host::ScriptStep& a, const host::ScriptStep& b) {
  return a.kind == b.kind && a.key.kind == b.key.kind && a.key.word == b.key.word &&
         a.waitNs == b.waitNs && a.shotPath == b.shotPath && a.frames == b.frames &&
         a.timeOfDayNs == b.timeOfDayNs;
}

bool SameRun(const host::SessionRun& a, const host::SessionRun& b) {
  if (a.program != b.program || !SameTime(a.clock, b.clock) || a.fps != b.fps ||
      a.words != b.words || a.steps.size() != b.steps.size()) {
    return false;
  }
  // Both in step, as the runner reads them: indexing reads the steps again from their start.
  for (auto x = a.steps.begin(), y = b.steps.begin(); x != host::Script::end(); ++x, ++y) {
    if (!SameStep(*x, *y)) return false;
  }
  return true;
}

// The file that the harness writes, read and changes, one for the process; removed at its end.
class ChangingFile {
 public:
  ChangingFile()
      : path_(std::filesystem::temp_directory_path() /
              ("zv-session-fuzz-" + std::to_string(::getpid()) + ".rec")) {}
  ~ChangingFile() { std::filesystem::remove(path_); }
  ChangingFile(const ChangingFile&) = delete;
  ChangingFile& operator=(const ChangingFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

  // The bytes in place of the file's, in the same file (not a new one of the name).
  void Write(std::string_view bytes) const {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      std::abort();
    }
    std::fclose(file);
  }

 private:
  std::filesystem::path path_;
};

// The text as it is read, and as it is when the replay takes its steps.
std::pair<std::string, std::string> BeforeAndAfter(std::string_view text) {
  constexpr std::string_view kMarker = "\n#changed\n";
  const size_t marker = text.find(kMarker);
  if (marker != std::string_view::npos) {
    return {std::string(text.substr(0, marker + 1)),
            std::string(text.substr(marker + kMarker.size()))};
  }
  std::string after;
  for (size_t pos = 0; pos < text.size();) {
    if (text.substr(pos, 5) == "shot:") {
      after += "shot:../";
      pos += 5;
    } else {
      after += text[pos++];
    }
  }
  return {std::string(text), after};
}

void ReplayAChangedFile(std::string_view text) {
  static const ChangingFile file;
  const auto [before, after] = BeforeAndAfter(text);
  file.Write(before);
  std::string error;
  const std::optional<host::Session> session = host::ReadSessionFile(file.path(), error);
  if (!session) return;
  file.Write(after);
  const std::string name = host::Printable(file.path().string());
  for (const host::SessionRun& run : session->runs) {
    host::Script::Reader reader(run.steps);
    host::ScriptStep step;
    size_t taken = 0;
    while (reader.Next(step)) {
      if (step.kind == host::ScriptStep::Kind::kShot &&
          !host::RecordedShotNameFault(step.shotPath).empty()) {
        std::abort();
      }
      ++taken;
    }
    const std::string& fault = reader.Fault();
    if (taken > run.steps.size() || (taken < run.steps.size()) == fault.empty() ||
        fault.find('\n') != std::string::npos ||
        (!fault.empty() && fault.rfind(name + ": ", 0) != 0)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReplayAChangedFile(text);
  std::string error;
  const std::optional<host::Session> session = host::ParseSession(text, "s.rec", error);
  if (!session) {
    RequireOneLine(error);
    return 0;
  }
  for (const host::SessionRun& run : session->runs) {
    if (run.fps && (*run.fps < 1 || *run.fps > 1000)) std::abort();
  }

  // Written again, it reads the same. The one thing that the recorder's lines cannot give back
  // is a version that ends in CR (the first line ended in two): a line's last CR belongs to its
  // line end, so such a version is left to the checks below.
  const std::string& version = session->programVersion;
  if (version.back() != '\r') {
    std::string againError;
    const std::optional<host::Session> again =
        host::ParseSession(Written(*session), "s.rec", againError);
    if (!again || again->program != session->program || again->programVersion != version ||
        again->runs.size() != session->runs.size()) {
      std::abort();
    }
    for (size_t i = 0; i < session->runs.size(); ++i) {
      if (!SameRun(session->runs[i], again->runs[i])) std::abort();
    }
  }

  // A program's replay and the launcher's.
  std::string ownError;
  if (host::OwnRun(*session, "roamer", ownError) == nullptr) RequireOneLine(ownError);
  std::string runsError;
  const std::optional<std::vector<const host::SessionRun*>> runs =
      host::RunsOf(*session, "zorbvelk", {"zvkcover", "roamer"}, runsError);
  if (!runs) {
    RequireOneLine(runsError);
  } else if (runs->empty() || runs->size() > 2 || runs->front()->program != "zvkcover") {
    std::abort();
  }
  return 0;
}
