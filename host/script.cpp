// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/script.h"

#include <cstring>
#include <utility>

#include "host/printable_text.h"
#include "host/step_parse.h"

namespace host {

// Checks a comma-separated script and gives the steps of any script out one at a time. ParseScript
// parses the whole text once to count its steps and refuse a bad one, and keeps just the text and
// the count; a Reader parses the steps anew as they are taken. Next reads the comma form through
// ParseCommaStep and the two line forms through NextLine and ParseStepLine, then the script's
// check if it has one. The stored count, not the end of the text, says when the steps are over.
std::optional<Script> ParseScript(std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "the script is empty";
    return std::nullopt;
  }
  size_t count = 0;
  // A pos equal to the size still gets a step parsed there; the loop ends when ParseCommaStep has
  // moved pos beyond the text.
  for (size_t pos = 0; pos <= text.size(); ++count) {
    ScriptStep step;
    std::string reason;
    if (!ParseCommaStep(text, pos, step, reason)) {
      error = "bad script step '" + Printable(step.text) + "' (step " + std::to_string(count + 1) +
              "): " + reason;
      return std::nullopt;
    }
  }
  return Script::FromCommas(std::string(text), count);
}

Script::Script(Form form, uint64_t begin, uint64_t end, size_t count, StepCheck check,
               std::string source)
    : form_(form),
      begin_(begin),
      end_(end),
      count_(count),
      check_(check),
      source_(std::move(source)) {}

Script Script::FromCommas(std::string text, size_t count) {
  Script script(Form::kCommas, 0, text.size(), count, nullptr, {});
  script.text_ = std::make_shared<const std::string>(std::move(text));
  return script;
}

Script Script::FromLines(std::shared_ptr<const std::string> text, uint64_t begin, uint64_t end,
                         size_t count, StepCheck check, std::string source) {
  Script script(Form::kLines, begin, end, count, check, std::move(source));
  script.text_ = std::move(text);
  return script;
}

Script Script::FromFileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, uint64_t end,
                             size_t count, StepCheck check, std::string source) {
  Script script(Form::kFileLines, begin, end, count, check, std::move(source));
  script.file_ = std::move(file);
  return script;
}

// Each call starts from the first step again, so indexing through four steps parses 1 + 2 + 3 + 4
// = 10. An i past the end gives a default step, whose kind is kKey.
ScriptStep Script::operator[](size_t i) const {
  Reader reader(*this);
  ScriptStep step;
  for (size_t n = 0; n <= i; ++n) {
    if (!reader.Next(step)) return ScriptStep{};
  }
  return step;
}

Script::Iterator::Iterator(const Script* script) {
  if (script == nullptr) return;
  reader_ = std::make_unique<Reader>(*script);
  // Reads the first step at once, so that an iterator over an empty script drops its reader and
  // equals end().
  ++*this;
}

Script::Iterator::Iterator(Iterator&&) noexcept = default;
Script::Iterator& Script::Iterator::operator=(Iterator&&) noexcept = default;
Script::Iterator::~Iterator() = default;

Script::Iterator& Script::Iterator::operator++() {
  // Dropping the reader makes the iterator equal end(), and the reader's Fault goes with it: code
  // that must tell a failure from the end uses a Reader itself, as ScriptRunner does.
  if (reader_ && !reader_->Next(step_)) reader_.reset();
  return *this;
}

Script::Reader::Reader(const Script& script) : script_(script), pos_(script.begin_) {}

bool Script::Reader::Next(ScriptStep& step) {
  if (taken_ >= script_.count_) return false;
  step = ScriptStep{};
  std::string reason;
  if (script_.form_ == Form::kCommas) {
    auto pos = static_cast<size_t>(pos_);
    const bool parsed = ParseCommaStep(*script_.text_, pos, step, reason);
    pos_ = pos;
    ++taken_;
    if (parsed) return true;
    taken_ = script_.count_;
    return false;
  }
  // A step a line; blank lines and notes that start with '#' are left out. The step is checked
  // again here, where it is taken: the file may have changed since it was read whole.
  std::string_view line;
  while (NextLine(line)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Lines left out do not add to taken_, as the count is of steps, not lines.
    if (line.empty() || line[0] == '#') continue;
    if (!ParseStepLine(line, step, reason)) {
      Fail("bad step '" + PrintableStart(line) + "': " + reason);
      return false;
    }
    if (script_.check_ != nullptr) {
      reason = script_.check_(step);
      if (!reason.empty()) {
        Fail("bad step '" + PrintableStart(line) + "': " + reason);
        return false;
      }
    }
    ++taken_;
    return true;
  }
  if (fault_.empty()) Fail("its steps end before the last one that was read");
  return false;
}

void Script::Reader::Fail(const std::string& why) {
  // Marks all the steps as taken, so that later calls of Next return false without reading on.
  taken_ = script_.count_;
  if (fault_.empty()) {
    fault_ = script_.source_ + ": the recording changed after it was read: " + why;
  }
}

bool Script::Reader::NextLine(std::string_view& line) {
  if (script_.form_ == Form::kFileLines) {
    if (!file_) file_ = std::make_unique<FileLines>(script_.file_, script_.begin_);
    uint64_t offset = 0;
    if (pos_ >= script_.end_) return false;
    if (!file_->Next(line_, offset)) {
      if (file_->Failed()) Fail(std::string("a read failed: ") + std::strerror(file_->ReadErrno()));
      if (file_->TooLong()) Fail("a line is longer than any of a recorded session");
      return false;
    }
    // The lines end where they ended when the file was read whole.
    if (offset + line_.size() + 1 > script_.end_) {
      // The 1 added above is the line feed: a line of 5 bytes at offset 100 needs an end_ of at
      // least 106.
      Fail("its steps no longer end where they did");
      return false;
    }
    pos_ = offset + line_.size() + 1;
    line = line_;
    return true;
  }
  const std::string_view text = *script_.text_;
  if (pos_ >= script_.end_) return false;
  const auto pos = static_cast<size_t>(pos_);
  size_t feed = text.find('\n', pos);
  // The last line may have no feed before end_. In "a\nb" with end_ 3, the second line starts at
  // 2, feed becomes 3, and pos_ becomes 4, which ends the lines.
  if (feed == std::string_view::npos || feed > script_.end_) {
    feed = static_cast<size_t>(script_.end_);
  }
  line = text.substr(pos, feed - pos);
  pos_ = feed + 1;
  return true;
}

}  // namespace host
