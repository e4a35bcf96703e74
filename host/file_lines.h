// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// An open file read a line at a time, by as many readers as need it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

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

}  // namespace host
