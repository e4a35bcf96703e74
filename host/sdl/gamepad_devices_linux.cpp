// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "host/sdl/gamepad_devices.h"

namespace host {

namespace {

constexpr const char* kInputFolder = "/dev/input";

// Whether the input folder holds a device of a controller's kind that this user may read.
bool AnyReadableGameDevice() {
  DIR* folder = opendir(kInputFolder);
  if (folder == nullptr) return false;
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name.rfind("event", 0) != 0 && name.rfind("js", 0) != 0) continue;
    found = access((std::string(kInputFolder) + "/" + entry->d_name).c_str(), R_OK) == 0;
  }
  closedir(folder);
  return found;
}

}  // namespace

GamepadDevices::GamepadDevices() {
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_ < 0) return;
  // A device's node is made, then given to the seat's user (its attributes change).
  if (inotify_add_watch(watch_, kInputFolder, IN_CREATE | IN_ATTRIB | IN_MOVED_TO) >= 0) return;
  if (errno == ENOENT &&
      inotify_add_watch(watch_, "/dev", IN_CREATE | IN_MOVED_TO | IN_ONLYDIR) >= 0) {
    awaitingFolder_ = true;
    return;
  }
  close(watch_);
  watch_ = -1;
}

GamepadDevices::~GamepadDevices() {
  if (watch_ >= 0) close(watch_);
}

bool GamepadDevices::MayBeThere() {
  if (found_ || watch_ < 0) return true;
  // The changes since the last look; what they were does not matter, only that there were some.
  alignas(inotify_event) std::array<char, 4096> notices{};
  while (read(watch_, notices.data(), notices.size()) > 0) changed_ = true;
  if (!changed_) return false;
  changed_ = false;
  if (awaitingFolder_) {
    if (inotify_add_watch(watch_, kInputFolder, IN_CREATE | IN_ATTRIB | IN_MOVED_TO) < 0) {
      return false;
    }
    awaitingFolder_ = false;
  }
  found_ = AnyReadableGameDevice();
  return found_;
}

}  // namespace host
