// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shots in the browser, which gives the module no files: each is kept in the module under the
// path that named it, the same bytes that a native run writes into the file, and the page reads
// it from there (StoredShot). A name is claimed as a file's is, by holding it.
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "host/shot.h"

namespace host {

namespace {

// The module's shots by path. Its one instance lives as long as the module.
std::map<std::string, std::vector<uint8_t>>& Shots() {
  static std::map<std::string, std::vector<uint8_t>> shots;
  return shots;
}

}  // namespace

bool StoreShotBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string&) {
  Shots()[path] = bytes;
  return true;
}

int ClaimShotFile(const std::string& path) {
  return Shots().emplace(path, std::vector<uint8_t>()).second ? 0 : EEXIST;
}

void RemoveShotFile(const std::string& path) {
  Shots().erase(path);
}

const std::vector<uint8_t>* StoredShot(const std::string& path) {
  const auto shot = Shots().find(path);
  return shot == Shots().end() ? nullptr : &shot->second;
}

}  // namespace host
