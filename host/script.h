// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The script of a scripted run (see the run contract): its steps, from `--script` or from a
// recorded session, kept as their text and read again as they are taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/file_lines.h"
#include "host/script_step.h"

namespace host {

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
  Script(Form form, uint64_t begin, uint64_t end, size_t count, StepCheck check,
         std::string source);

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

// Parses a comma-separated script. On a malformed step returns nothing and sets error to a
// one-line message that names the step.
std::optional<Script> ParseScript(std::string_view text, std::string& error);

}  // namespace host
