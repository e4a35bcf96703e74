// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shots in the browser, which gives the module no files: each is kept in the module under the
// path that named it, the same bytes that a native run writes into the file, and the page reads
// it from there (StoredShot). A name is claimed as a file's is, by holding it.
#include <cerrno>
#include <map>
#include <optional>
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

// The path with a number before its extension: STEM-N.EXT.
std::string Numbered(const std::string& path, int number) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(number) + path.substr(dot);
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

std::optional<std::string> ClaimFreeShotName(const std::string& wanted, std::string& error) {
  std::string name = wanted;
  for (int number = 1; number <= 1000000; ++number) {
    if (ClaimShotFile(name) == 0) return name;
    name = Numbered(wanted, number);
  }
  error = "cannot write '" + wanted + "': no free name is left beside it";
  return std::nullopt;
}

const std::vector<uint8_t>* StoredShot(const std::string& path) {
  const auto shot = Shots().find(path);
  return shot == Shots().end() ? nullptr : &shot->second;
}

}  // namespace host
