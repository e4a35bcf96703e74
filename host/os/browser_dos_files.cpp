// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS's files in the browser, where the host has none to give: the files built into the program
// (embedded_files.h) are its current directory, "/", found by bare name whatever the
// name's case, as DOS finds a file. They can be read and not written, as files that nobody may
// write. A host file is a number of this side's own, above the standard handles 0 to 2, which
// are the console.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/os/embedded_files.h"
#include "host/os/os.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

namespace host {

namespace access = pc::access;
namespace doserr = pc::doserr;

namespace {

constexpr int kFirstHostFile = 3;  // after the standard handles

struct OpenEmbedded {
  std::span<const uint8_t> bytes;
  size_t position = 0;
  bool open = false;
};

// What this side holds for the program's whole run: which files are hidden, and the open ones
// by their number less kFirstHostFile.
struct MemoryFiles {
  std::vector<bool> hidden;
  std::vector<OpenEmbedded> open;
};

MemoryFiles& Files() {
  static MemoryFiles files;
  if (files.hidden.size() != EmbeddedFiles().size()) files.hidden.resize(EmbeddedFiles().size());
  return files;
}

// The index of the embedded file called name, or the number of files when there is none.
size_t IndexNamed(std::string_view name) {
  const std::span<const EmbeddedFile> files = EmbeddedFiles();
  size_t index = 0;
  while (index < files.size() && !pc::SameNameIgnoringCase(files[index].name, name)) ++index;
  return index;
}

OpenEmbedded* OpenFile(int fd) {
  std::vector<OpenEmbedded>& open = Files().open;
  if (fd < kFirstHostFile || static_cast<size_t>(fd - kFirstHostFile) >= open.size()) {
    return nullptr;
  }
  OpenEmbedded& file = open[static_cast<size_t>(fd - kFirstHostFile)];
  return file.open ? &file : nullptr;
}

}  // namespace

bool HideEmbeddedFile(std::string_view name) {
  const size_t index = IndexNamed(name);
  if (index >= EmbeddedFiles().size()) return false;
  Files().hidden[index] = true;
  return true;
}

pc::HostFileOpen OpenDosFile(const std::string& dir, std::string_view name, uint8_t mode) {
  // The embedded files are the current directory; nothing is in any other.
  const size_t index = dir.empty() ? IndexNamed(name) : EmbeddedFiles().size();
  MemoryFiles& files = Files();
  if (index >= EmbeddedFiles().size() || files.hidden[index]) {
    return {-1, doserr::kFileNotFound, true, {}};
  }
  if (mode != access::kRead)
    return {-1, doserr::kAccessDenied, false,
            std::string(name) + ": is read-only"};  // nobody may write it
  const auto unused = std::find_if(files.open.begin(), files.open.end(),
                                   [](const OpenEmbedded& file) { return !file.open; });
  const size_t slot = static_cast<size_t>(unused - files.open.begin());
  if (unused == files.open.end()) files.open.emplace_back();
  files.open[slot] = OpenEmbedded{EmbeddedFiles()[index].bytes, 0, true};
  return {kFirstHostFile + static_cast<int>(slot), doserr::kNone, false, {}};
}

bool ReadDosFile(int number, std::span<uint8_t> buffer, size_t& got) {
  got = 0;
  OpenEmbedded* file = OpenFile(number);
  if (file == nullptr) return false;
  got = std::min(buffer.size(), file->bytes.size() - file->position);
  if (got > 0) std::memcpy(buffer.data(), file->bytes.data() + file->position, got);
  file->position += got;
  return true;
}

void CloseDosFile(int number) {
  if (OpenEmbedded* file = OpenFile(number)) *file = OpenEmbedded{};
}

bool DosHandleIsConsole(int fd) {
  // The standard handles are the page's console; an open file is redirected, as a disk file is;
  // a handle that is not open is the console, as DOS reports it.
  return OpenFile(fd) == nullptr;
}

std::optional<std::string> CurrentDirectoryName() {
  return "/";
}

}  // namespace host
