// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Standard error held back while the window is being opened. SDL and the libraries it loads
// write their own lines there as they look for a display (the Wayland client's
// "XDG_RUNTIME_DIR is invalid or not set", a GL driver's warnings): when no window opens, the
// user gets one line of ours and nothing before it; when one opens, what they wrote follows.
#pragma once

namespace host {

class StderrCapture {
 public:
  // From here on, what is written to file descriptor 2 goes to a temporary file (nowhere held
  // back, and straight through, when no temporary file can be made).
  StderrCapture();
  // Ends the capture, keeping the lines (Pass) or dropping them (Drop); Pass when neither was
  // called.
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Standard error is itself again; what was written meanwhile follows on it.
  void Pass();
  // Standard error is itself again; what was written meanwhile is dropped.
  void Drop();

 private:
  void End(bool pass);

  int saved_ = -1;  // the real standard error, while capturing
  int file_ = -1;   // where it goes meanwhile
};

}  // namespace host
