// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The recording of a session (--record): the machine of each run tells it of every idle point,
// every key that reaches the keyboard, every shot and whether the host stopped the program; it
// writes them as the lines of the session file (session_file.h), each idle point's lines as the
// idle point ends, straight to the file, so that what happened up to the last idle point is
// there whatever becomes of the process.
//
// The steps of one idle point: the time note when the second of the time of day changed, the
// shots, then the keys, several of them joined by frames:0; between idle points with steps,
// frames:N, N being how many idle points later the next steps come (left out when they come at
// the idle point after a key's, as the next step after a key does). A run that ends by itself
// gets a last frames step that lasts through its last idle point, so that a replay does not stop
// it before it ends by itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/run_recorder.h"
#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace host {

class SessionRecorder final : public RunRecorder {
 public:
  // Creates the file at path (replacing one there) with the session's first line; nothing, with
  // error set to a one-line message, when it cannot. program and version name the recorder.
  static std::unique_ptr<SessionRecorder> Create(const std::filesystem::path& path,
                                                 std::string_view program, std::string_view version,
                                                 std::string& error);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void BeginRun(std::string_view program, pc::TimeNs startTimeOfDayNs, int fps,
                const std::vector<std::string>& words) override;
  void IdlePointBegins() override;
  void Key(const pc::KeyStroke& stroke) override;
  void Shot(const std::string& path) override;  // recorded by its file name alone
  void IdlePointEnds(pc::TimeNs timeOfDayNs) override;
  void Closed() override;
  void EndRun(int exitCode) override;

  // The first fault in writing the file, or empty.
  const std::string& Fault() const { return fault_; }

 private:
  SessionRecorder(int fd, std::string fileName, std::string program);
  void WriteLines(const std::vector<std::string>& lines);
  // The steps of the current idle point, after the frames step that leads to it.
  void WriteIdlePoint(std::vector<std::string> lines);

  int fd_;
  std::string fileName_;
  std::string program_;  // the recorder's name; runs of other programs get a head
  std::string fault_;
  uint64_t written_ = 0;  // the bytes of the whole lines written so far

  int64_t idlePoint_ = -1;  // the current one, counted from 0 in each run
  int64_t position_ = 0;    // the idle point at which the steps written last are taken
  bool stepsWritten_ = false;
  bool lastIsKey_ = false;  // the last step written is a key (or the close)
  bool closed_ = false;
  int64_t notedSecond_ = 0;
  std::vector<std::string> shots_;  // the current idle point's
  std::vector<std::string> keys_;   // and the close after them
};

}  // namespace host
