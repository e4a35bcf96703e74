// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/session_record.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/key_names.h"
#include "host/os/os.h"
#include "host/printable_text.h"
#include "host/session_file.h"

namespace host {

namespace {

std::string FramesLine(int64_t frames) {
  return "frames:" + std::to_string(frames);
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::filesystem::path& path,
                                                         std::string_view program,
                                                         std::string_view version,
                                                         std::string& error) {
  const std::string name = Printable(path.string());
  const int fd = CreateOrTruncateFile(path);
  if (fd < 0) {
    error = "cannot write '" + name + "': " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(fd, name, std::string(program)));
  recorder->WriteLines({SessionFirstLine(program, version)});
  if (!recorder->fault_.empty()) {
    error = recorder->fault_;
    return nullptr;
  }
  return recorder;
}

SessionRecorder::SessionRecorder(int fd, std::string fileName, std::string program)
    : fd_(fd), fileName_(std::move(fileName)), program_(std::move(program)) {}

SessionRecorder::~SessionRecorder() {
  CloseFile(fd_);
}

void SessionRecorder::WriteLines(const std::vector<std::string>& lines) {
  if (!fault_.empty() || lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (WriteAll(fd_, text) < text.size()) {
    fault_ = "cannot write '" + fileName_ + "': " + std::strerror(errno);
    // The file ends at its last whole line, as a replay reads it: a line cut short (frames:7
    // of frames:70) would read as another step. (Only a regular file can be cut back.)
    CutFileTo(fd_, written_);
    return;
  }
  written_ += text.size();
}

void SessionRecorder::BeginRun(std::string_view program, pc::TimeNs startTimeOfDayNs, int fps,
                               const std::vector<std::string>& words) {
  idlePoint_ = -1;
  position_ = 0;
  stepsWritten_ = false;
  lastIsKey_ = false;
  closed_ = false;
  notedSecond_ = startTimeOfDayNs / pc::kNsPerSecond;
  shots_.clear();
  keys_.clear();
  std::vector<std::string> lines;
  if (program != program_) lines.push_back(RunHeadLine(program));
  lines.push_back(ClockLine(startTimeOfDayNs));
  lines.push_back(FpsLine(fps));
  lines.push_back(WordsLine(words));
  WriteLines(lines);
}

void SessionRecorder::IdlePointBegins() {
  ++idlePoint_;
}

void SessionRecorder::Key(const pc::KeyStroke& stroke) {
  std::string name = KeyStepName(stroke);
  if (!name.empty()) keys_.push_back(std::move(name));
}

void SessionRecorder::Shot(const std::string& path) {
  // By its file name alone, as a replay writes it: into the current directory.
  shots_.push_back("shot:" + Utf8Path(HostPath(path).filename()));
}

void SessionRecorder::WriteIdlePoint(std::vector<std::string> lines) {
  for (std::string& shot : shots_) lines.push_back(std::move(shot));
  for (size_t i = 0; i < keys_.size(); ++i) {
    // A frames step right after a key is taken at the key's idle point: frames:0 types the
    // next key there too.
    if (i > 0) lines.push_back(FramesLine(0));
    lines.push_back(keys_[i]);
  }
  shots_.clear();
  if (lines.empty()) return;
  const int64_t here = std::max<int64_t>(idlePoint_, 0);
  // After a key the next steps come at the next idle point anyway: frames:1 goes without saying.
  const bool next = lastIsKey_ && here == position_ + 1;
  if (here != position_ && !next) lines.insert(lines.begin(), FramesLine(here - position_));
  position_ = here;
  stepsWritten_ = true;
  lastIsKey_ = !keys_.empty();
  keys_.clear();
  WriteLines(lines);
}

void SessionRecorder::IdlePointEnds(pc::TimeNs timeOfDayNs) {
  std::vector<std::string> lines;
  if (timeOfDayNs / pc::kNsPerSecond != notedSecond_) {
    notedSecond_ = timeOfDayNs / pc::kNsPerSecond;
    lines.push_back(TimeNoteLine(timeOfDayNs));
  }
  WriteIdlePoint(std::move(lines));
}

void SessionRecorder::Closed() {
  if (closed_) return;
  closed_ = true;
  // After this idle point's keys, at the same idle point.
  keys_.push_back("close");
  WriteIdlePoint({});
}

void SessionRecorder::EndRun(int exitCode) {
  // A replay's steps run out at the idle point after those of the last steps (at the first,
  // when there were none); a run that went on past that ended by itself, and a last frames step
  // keeps the replay from stopping it first.
  if (!closed_) {
    const int64_t runsOut = stepsWritten_ ? position_ + 1 : 0;
    if (idlePoint_ >= runsOut) WriteLines({FramesLine(idlePoint_ + 1 - position_)});
  }
  WriteLines({RunEndLine(exitCode)});
}

}  // namespace host
