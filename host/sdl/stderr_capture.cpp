// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/stderr_capture.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "host/os/os.h"

namespace host {

namespace {

// On Windows SDL writes nothing to standard error as the window opens, and nothing is held back.
#ifdef _WIN32
constexpr bool kHoldsBack = false;
#else
constexpr bool kHoldsBack = true;
#endif

}  // namespace

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  if (!kHoldsBack) return;
  // A file of our own that nobody else can open.
  file_ = OpenTemporaryFile();
  if (file_ < 0) return;
  saved_ = DuplicateFile(kStandardError);
  if (saved_ < 0 || !ReplaceDescriptor(file_, kStandardError)) {
    if (saved_ >= 0) CloseFile(saved_);
    CloseFile(file_);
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
  ReplaceDescriptor(saved_, kStandardError);
  CloseFile(saved_);
  saved_ = -1;
  if (pass && RewindFile(file_)) {
    char buffer[4096];
    for (int64_t n; (n = ReadFromFile(file_, buffer, sizeof buffer)) > 0;) {
      WriteAll(kStandardError, std::string_view(buffer, static_cast<size_t>(n)));
    }
  }
  CloseFile(file_);
  file_ = -1;
}

}  // namespace host
