// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/file_lines.h"

#include <cerrno>
#include <utility>

#include "host/os/os.h"

namespace host {
namespace {

// What FileLines reads at a time.
constexpr size_t kFileChunk = 16384;

}  // namespace

// Next cuts lines out of buffer_ and calls Fill when it is used up; Fill replaces the whole
// buffer, so a line that spans chunks is pieced together in the caller's string. offset_ follows
// the bytes consumed, while readOffset_ runs ahead by what is still buffered.
OpenFile::~OpenFile() {
  CloseFile(fd_);
}

FileLines::FileLines(std::shared_ptr<const OpenFile> file, uint64_t begin, std::string* keep)
    : file_(std::move(file)), keep_(keep), offset_(begin), readOffset_(begin) {}

bool FileLines::Fill() {
  buffer_.resize(kFileChunk);
  const int64_t n = file_->regular()
                        ? ReadFileAt(file_->fd(), readOffset_, buffer_.data(), kFileChunk)
                        : ReadFromFile(file_->fd(), buffer_.data(), kFileChunk);
  buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
  pos_ = 0;
  if (n <= 0) {
    readErrno_ = n < 0 ? errno : 0;
    failed_ = n < 0;
    return false;
  }
  readOffset_ += static_cast<uint64_t>(n);
  if (keep_ != nullptr) keep_->append(buffer_);
  return true;
}

bool FileLines::Next(std::string& line, uint64_t& offset) {
  line.clear();
  offset = offset_;
  fed_ = false;
  // A failed read and an overlong line are final, but the end of the file is not: a later call
  // tries to read again.
  if (!file_ || failed_ || tooLong_) return false;
  bool any = false;
  for (;;) {
    // Text after the last line feed still counts as a line: "a\nb" gives "a", then "b" with fed_
    // false, then false.
    if (pos_ == buffer_.size() && !Fill()) return any && !failed_;
    any = true;
    const size_t feed = buffer_.find('\n', pos_);
    const size_t stop = feed == std::string::npos ? buffer_.size() : feed;
    if (line.size() + (stop - pos_) > kMaxLine) {
      // line never exceeds kMaxLine here, so the subtraction cannot wrap.
      line.append(buffer_, pos_, kMaxLine + 1 - line.size());
      tooLong_ = true;
      return false;
    }
    line.append(buffer_, pos_, stop - pos_);
    offset_ += stop - pos_;
    pos_ = stop;
    if (feed != std::string::npos) {
      ++pos_;
      ++offset_;
      fed_ = true;
      return true;
    }
  }
}

}  // namespace host
