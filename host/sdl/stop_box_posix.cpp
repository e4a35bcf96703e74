// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The box's process is found as it is made: a fork handler, armed only while a box is shown,
// writes the new child's process id into a pipe, from which the watching thread reads it. The
// thread ends that process on a quit request; the box's caller then returns as on a dismissal.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

#include "host/sdl/stop_box.h"

namespace host {

namespace {

// The write end of the pipe that takes the process ids of children forked while a box is up;
// -1 while none is.
std::atomic<int> forkReportFd{-1};

// In a new child, before anything else runs there: only calls that a child of a process with
// threads may make.
void ReportForkedChild() {
  const int fd = forkReportFd.load();
  if (fd < 0) return;
  const pid_t self = ::getpid();
  const ssize_t written = ::write(fd, &self, sizeof self);
  static_cast<void>(written);  // a child that cannot say so is one the quit cannot end
}

void WatchForQuit(int reportFd, std::atomic<bool>& started, const std::atomic<bool>& shown,
                  std::atomic<bool>& quit, const std::function<bool()>& quitRequested) {
  constexpr timespec kLookEvery{0, 20 * 1000 * 1000};
  std::vector<pid_t> children;
  children.reserve(4);
  started = true;
  while (!shown.load()) {
    pid_t child = 0;
    while (::read(reportFd, &child, sizeof child) == static_cast<ssize_t>(sizeof child)) {
      children.push_back(child);
    }
    if (!quit.load() && quitRequested()) quit = true;
    if (quit.load()) {
      for (const pid_t box : children) ::kill(box, SIGKILL);
      children.clear();
    }
    ::nanosleep(&kLookEvery, nullptr);
  }
}

}  // namespace

bool ShowUntilQuit(const std::function<void()>& show, const std::function<bool()>& quitRequested) {
  static const bool handlerSet = ::pthread_atfork(nullptr, nullptr, ReportForkedChild) == 0;
  int report[2] = {-1, -1};
  if (!handlerSet || ::pipe2(report, O_CLOEXEC | O_NONBLOCK) != 0) {
    show();
    return false;
  }
  forkReportFd = report[1];
  std::atomic<bool> started{false};
  std::atomic<bool> shown{false};
  std::atomic<bool> quit{false};
  std::thread watcher(WatchForQuit, report[0], std::ref(started), std::cref(shown), std::ref(quit),
                      std::cref(quitRequested));
  // The box's process is forked from this one: not while the watcher is still being set up, whose
  // locks (the C library's, a sanitizer's) the child would inherit held.
  while (!started.load()) std::this_thread::yield();
  show();
  forkReportFd = -1;
  shown = true;
  watcher.join();
  ::close(report[0]);
  ::close(report[1]);
  return quit.load();
}

}  // namespace host
