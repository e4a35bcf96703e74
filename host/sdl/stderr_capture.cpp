// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/os/os.h"

namespace host {

namespace {

// A file of our own that nobody else can open: made, opened and removed at once. On Windows SDL
// writes nothing to standard error as the window opens, and nothing is held back.
int TemporaryFile() {
#ifdef _WIN32
  return -1;
#else
  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/zorbvelk-stderr-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return -1;
  ::unlink(pattern.c_str());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
#endif
}

}  // namespace

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = TemporaryFile();
  if (file_ < 0) return;
#ifndef _WIN32
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
#endif
  if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(file_);
    saved_ = file_ = -1;
  }
}

StderrCapture::~StderrCapture() {
  End(true);
}

void StderrCapture::Pass() {
  End(true);
}

void StderrCapture::Drop() {
  End(false);
}

void StderrCapture::End(bool pass) {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
  if (pass && ::lseek(file_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      WriteAll(STDERR_FILENO, std::string_view(buffer, static_cast<size_t>(n)));
    }
  }
  ::close(file_);
  file_ = -1;
}

}  // namespace host
