// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The script of a scripted run: steps read from `--script`, and the runner that takes them at
// the program's idle points (see the run contract).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/keyboard.h"
#include "pc/pc_host.h"

namespace host {

struct ScriptStep {
  // kTime is a recorded session's note of the time of day, not a step of --script.
  enum class Kind { kKey, kWait, kShot, kFrames, kClose, kTime };
  Kind kind = Kind::kKey;
  std::string text;            // the step as written, for messages
  pc::KeyStroke key{};         // kKey: what the US keyboard delivers
  pc::TimeNs waitNs = 0;       // kWait
  std::string shotPath;        // kShot: .png or .txt, a UTF-8 host path
  int64_t frames = 0;          // kFrames
  pc::TimeNs timeOfDayNs = 0;  // kTime: since midnight
};

// A file kept open to be read, closed with the last of its owners.
class OpenFile {
 public:
  // fd: a descriptor open for reading, which this then owns; regular: a regular file's, read at
  // its offsets.
  OpenFile(int fd, bool regular) : fd_(fd), regular_(regular) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();
  int fd() const { return fd_; }
  bool regular() const { return regular_; }

 private:
  int fd_;
  bool regular_;
};

// Reads a file a line at a time from a byte offset on, with a buffer of its own, so that a file
// of any length costs the same memory. Lines are given without their line feed; bytes of every
// value, NUL among them, come through as they are. A regular file is read at its offsets, so that
// any number of readers, one after another or at once, read the same bytes through the same
// descriptor; a file of another kind (a pipe, a device) is read through once.
class FileLines {
 public:
  // The longest line read: a longer one is no line of a recorded session, whose longest (the
  // program's words) is far shorter.
  static constexpr size_t kMaxLine = size_t{1} << 20;

  // The lines of file from byte offset begin (0 for a file that is not regular); keep, when not
  // null, gets every byte read, so that a file read once can be read again from memory.
  FileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, std::string* keep = nullptr);
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

  // The next line and the offset of its first byte; false at the end of the file, after a failed
  // read and at a line longer than kMaxLine (line then holds its first bytes).
  bool Next(std::string& line, uint64_t& offset);
  // Whether the last line given ended with a line feed (the last one of a file may not).
  bool Fed() const { return fed_; }
  // True when a read failed (not at the end of the file), and its errno.
  bool Failed() const { return failed_; }
  int ReadErrno() const { return readErrno_; }
  // True when Next stopped at a line longer than kMaxLine.
  bool TooLong() const { return tooLong_; }

 private:
  // The next bytes into buffer_; false at the end or after a failed read.
  bool Fill();

  std::shared_ptr<const OpenFile> file_;
  std::string* keep_;
  uint64_t offset_ = 0;      // of buffer_[pos_]
  uint64_t readOffset_ = 0;  // of the next byte to read
  std::string buffer_;
  size_t pos_ = 0;
  bool fed_ = false;
  bool failed_ = false;
  bool tooLong_ = false;
  int readErrno_ = 0;
};

// The steps of a script, kept as the text they were read from, not step by step: a script of
// any length then costs the bytes of its text, and a recorded session's steps stay in its file
// and cost nothing. The text was checked whole when the script was made; its steps are read
// again, one at a time, as they are taken.
class Script {
 public:
  class Reader;
  // The check that a step of a recorded session passes as it is taken, as it passed it when its
  // file was read: the reason it cannot be taken, or empty.
  using StepCheck = std::string (*)(const ScriptStep& step);

  // An empty script.
  Script() = default;
  // Steps in the comma-separated form of --script (the text is known to be well-formed).
  static Script FromCommas(std::string text, size_t count);
  // Steps a line, time notes among them, as a recorded session holds them: bytes [begin, end)
  // of text, or of the open file, read again as they are taken and checked again by check.
  // source names the file in the message of a step that no longer reads as it was checked.
  static Script FromLines(std::shared_ptr<const std::string> text, uint64_t begin, uint64_t end,
                          size_t count, StepCheck check = nullptr, std::string source = {});
  static Script FromFileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, uint64_t end,
                              size_t count, StepCheck check, std::string source);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Step i, read from the start: for tests and messages, not for taking steps.
  ScriptStep operator[](size_t i) const;

  // The steps in order, for a range-for.
  class Iterator {
   public:
    explicit Iterator(const Script* script);  // nullptr: the end
    Iterator(Iterator&&) noexcept;
    Iterator& operator=(Iterator&&) noexcept;
    ~Iterator();
    const ScriptStep& operator*() const { return step_; }
    const ScriptStep* operator->() const { return &step_; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return reader_ != other.reader_; }

   private:
    std::unique_ptr<Reader> reader_;  // nullptr at the end
    ScriptStep step_;
  };
  Iterator begin() const { return Iterator(this); }
  static Iterator end() { return Iterator(nullptr); }

 private:
  enum class Form { kCommas, kLines, kFileLines };
  Form form_ = Form::kCommas;
  std::shared_ptr<const std::string> text_;  // kCommas, kLines
  std::shared_ptr<const OpenFile> file_;     // kFileLines
  uint64_t begin_ = 0;
  uint64_t end_ = 0;
  size_t count_ = 0;
  StepCheck check_ = nullptr;  // kLines, kFileLines
  std::string source_;
};

// Takes a script's steps one at a time from its text.
class Script::Reader {
 public:
  explicit Reader(const Script& script);
  // The next step; false after the last one. A step that no longer reads as it was checked (the
  // file of a recorded session changed after it was read) ends the steps, with Fault set.
  bool Next(ScriptStep& step);
  // Why the steps ended before their last one: a one-line message that names the file; empty
  // when they did not.
  const std::string& Fault() const { return fault_; }

 private:
  // The next line of a script of steps a line, without its line feed; false after the last.
  bool NextLine(std::string_view& line);
  void Fail(const std::string& why);

  Script script_;
  uint64_t pos_ = 0;
  size_t taken_ = 0;
  std::unique_ptr<FileLines> file_;
  std::string line_;
  std::string fault_;
};

// A line of a recorded session's steps: a time note or a script step. False with reason set when
// it is neither.
bool ParseStepLine(std::string_view line, ScriptStep& step, std::string& reason);

// Text in plain ASCII: each byte that keep accepts as it is, a backslash that keep refuses as
// \\, and any other byte as \x and two upper-case hex digits. Messages and recorded sessions
// write outside text with it, so that no byte of it can break their lines.
std::string EscapeBytes(std::string_view text, bool (*keep)(unsigned char));
// Text from the command line as it may appear inside a one-line message: bytes outside
// printable ASCII as \xNN.
std::string Printable(std::string_view text);
// Outside text of any length as a message quotes it: Printable, and when it is long only its
// first bytes, then "… (10,485,760 bytes)" with its whole length.
std::string PrintableStart(std::string_view text);

// Parses a comma-separated script. On a malformed step returns nothing and sets error to a
// one-line message that names the step.
std::optional<Script> ParseScript(std::string_view text, std::string& error);
// Parses one step of a script (no time notes); false with reason set when it is malformed.
bool ParseScriptStep(std::string_view text, ScriptStep& step, std::string& reason);

// Keeps the place in the script between idle points.
class ScriptRunner {
 public:
  // What the machine should do with the steps taken at one idle point.
  struct Actions {
    std::vector<pc::KeyStroke> keys;  // one, or several joined by frames:0
    std::vector<std::string> shots;
    std::optional<pc::TimeNs> timeOfDayNs;  // the last time note taken
    bool close = false;                     // a close step: the run ends as closed
    bool exhausted = false;                 // no step was left at this idle point
    // The steps ended at one that no longer reads as it was checked (Script::Reader::Fault):
    // the run ends here, as at a fault.
    std::string fault;
  };

  explicit ScriptRunner(const Script& script) : steps_(script) {}

  // Called at each idle point with the clock's time: finishes a running wait when its time has
  // come, or counts down the idle points of a frames step, then takes the steps up to and
  // including the first key, wait, frames (of one idle point or more) or close step. A frames
  // step right after a key is taken with it, and frames:0 goes on at once. Shots are returned
  // in order; the machine writes them before it types the keys.
  Actions AtIdlePoint(pc::TimeNs nowNs);

 private:
  Actions TakeSteps(pc::TimeNs nowNs);
  // Reads the next step into next_; false at the end (fault_ set when the steps failed).
  bool Advance();

  Script::Reader steps_;
  std::optional<ScriptStep> next_;  // read ahead, not taken yet
  bool started_ = false;
  std::optional<pc::TimeNs> waitUntil_;
  int64_t framesLeft_ = 0;
  std::string fault_;
};

}  // namespace host
