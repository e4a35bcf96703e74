// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS as the programs see it, on the host's files (PcHost).
//
// Files: a program names a file without a directory, and DOS finds it in the current directory.
// Here the memory files (tests' fixtures) come first, then the current directory, then the
// search directories (beside the executable, the installed data). Handles are numbered from 5
// up, the lowest free one first, as in the program's 20-entry handle table; 0 to 2 are the
// standard handles and stay bound to the host's.
#include "pc/dos.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "pc/dos_names.h"
#include "pc/dos_seams.h"
#include "pc/pc.h"
#include "pc/pc_host.h"
#include "pc/program_end.h"

namespace pc {

namespace {

constexpr uint16_t kFirstFileHandle = 5;
constexpr uint16_t kHandleTableSize = 20;
constexpr size_t kMaxTransfer = 0xFFFF;  // CX is sixteen bits

// A name DOS would take as naming something outside the current directory.
bool HasDirectoryPart(std::string_view name) {
  return name.find_first_of("/\\:") != std::string_view::npos || name == "." || name == "..";
}

}  // namespace

// One open file: a memory file's bytes and position, or a host file that it owns.
struct Dos::OpenFile {
  explicit OpenFile(PcHost& owner) : host(owner) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (hostFile >= 0) host.CloseHostFile(hostFile);
  }

  PcHost& host;
  uint8_t mode = access::kRead;
  int hostFile = -1;           // the host's, when not below 0
  std::vector<uint8_t> bytes;  // a memory file
  size_t position = 0;

  bool CanRead() const { return mode != access::kWrite; }
};

Dos::Dos(Pc& pc, PcHost& host, const HostHandles& handles, std::vector<std::string> searchDirs)
    : pc_(pc), host_(host), handles_(handles), searchDirs_(std::move(searchDirs)) {
  // Where the vectors a run-time library replaces pointed when DOS started it: the BIOS's
  // dummy handler, the BIOS's keyboard and keyboard-service entries, and DOS's own handlers
  // for Ctrl-C and critical errors.
  vectors_ = {
      {0x00, 0xF000FF53}, {0x04, 0xF000FF53}, {0x09, 0xF000E987}, {0x16, 0xF000E82E},
      {0x1B, 0xF000FF53}, {0x1C, 0xF000FF53}, {0x21, 0x0116109E}, {0x23, 0x0C1A0130},
      {0x24, 0x0C1A013F}, {0x3F, 0x0C1A0146}, {0x75, 0xF000FF53},
  };
}

Dos::~Dos() = default;

bool Dos::FaultDue(FileOp op, uint16_t& error) {
  const int call = ++opCounts_[static_cast<size_t>(op)];
  for (const DosFault& fault : faults_) {
    if (fault.op == op && fault.call == call) {
      error = fault.error;
      return true;
    }
  }
  return false;
}

void DosSeams::InjectFault(const DosFault& fault) {
  if (fault.error != doserr::kNone) dos_.faults_.push_back(fault);
}

void DosSeams::AddMemoryFile(const std::string& name, std::vector<uint8_t> bytes) {
  dos_.memoryFiles_[name] = std::move(bytes);
}

void DosSeams::SetSearchDirs(std::vector<std::string> dirs) {
  dos_.searchDirs_ = std::move(dirs);
}

std::string Dos::LookupPlaces() const {
  const std::optional<std::string> current = host_.HostCurrentDirectory();
  std::string places = current ? *current + " (the current directory)" : "the current directory";
  for (const std::string& dir : searchDirs_) places += ", " + dir;
  return places;
}

uint16_t Dos::Open(std::string_view name, uint8_t accessMode, uint16_t& handle) {
  lastOpenRefusal_.clear();
  uint16_t error = doserr::kNone;
  if (FaultDue(FileOp::kOpen, error)) return error;

  name = name.substr(0, name.find('\0'));
  const auto mode = static_cast<uint8_t>(accessMode & 0x07);  // the sharing bits do not matter
  if (mode > access::kReadWrite) return doserr::kInvalidAccessCode;
  if (name.empty()) return doserr::kFileNotFound;
  if (HasDirectoryPart(name)) return doserr::kPathNotFound;

  uint16_t freeHandle = kFirstFileHandle;
  while (freeHandle < kHandleTableSize && files_.contains(freeHandle)) ++freeHandle;
  if (freeHandle >= kHandleTableSize) return doserr::kTooManyOpenFiles;

  auto file = std::make_unique<OpenFile>(host_);
  file->mode = mode;

  const auto memory = std::find_if(memoryFiles_.begin(), memoryFiles_.end(), [name](const auto& e) {
    return SameNameIgnoringCase(e.first, name);
  });
  if (memory != memoryFiles_.end()) {
    file->bytes = memory->second;
  } else if (const uint16_t hostError = OpenOnHost(name, *file); hostError != doserr::kNone) {
    return hostError;
  }
  files_[freeHandle] = std::move(file);
  handle = freeHandle;
  return doserr::kNone;
}

uint16_t Dos::OpenOnHost(std::string_view name, OpenFile& file) {
  std::vector<std::string> dirs{std::string()};
  dirs.insert(dirs.end(), searchDirs_.begin(), searchDirs_.end());
  for (const auto& dir : dirs) {
    const HostFileOpen opened = host_.OpenHostFile(dir, name, file.mode);
    if (opened.notThere) continue;
    file.hostFile = opened.file;  // owned from here on, and closed with file when refused
    lastOpenRefusal_ = opened.refusal;
    return opened.error;
  }
  return doserr::kFileNotFound;
}

uint16_t Dos::Read(uint16_t handle, std::span<uint8_t> buffer, uint16_t& count) {
  count = 0;
  const size_t want = std::min(buffer.size(), kMaxTransfer);
  if (handle == kStdin) {
    size_t got = 0;
    while (got < want) {
      const auto byte = host_.ReadStdinByte();
      if (!byte) break;
      buffer[got++] = *byte;
    }
    count = static_cast<uint16_t>(got);
    return doserr::kNone;
  }
  if (handle == kStdout || handle == kStderr) return doserr::kAccessDenied;

  uint16_t error = doserr::kNone;
  if (FaultDue(FileOp::kRead, error)) return error;
  const auto it = files_.find(handle);
  if (it == files_.end()) return doserr::kInvalidHandle;
  OpenFile& file = *it->second;
  if (!file.CanRead()) return doserr::kAccessDenied;

  if (file.hostFile < 0) {
    const size_t left = file.bytes.size() - std::min(file.position, file.bytes.size());
    const size_t n = std::min(want, left);
    std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(file.position), n, buffer.begin());
    file.position += n;
    count = static_cast<uint16_t>(n);
    return doserr::kNone;
  }

  size_t got = 0;
  if (!host_.ReadHostFile(file.hostFile, buffer.first(want), got)) {
    count = static_cast<uint16_t>(got);
    return doserr::kReadFault;
  }
  count = static_cast<uint16_t>(got);
  return doserr::kNone;
}

uint16_t Dos::Close(uint16_t handle) {
  // The standard handles stay bound to the host's; closing one changes nothing.
  if (handle <= kStderr) return doserr::kNone;
  uint16_t error = doserr::kNone;
  const bool fault = FaultDue(FileOp::kClose, error);
  const auto it = files_.find(handle);
  if (it == files_.end()) return fault ? error : doserr::kInvalidHandle;
  files_.erase(it);  // the host descriptor goes in any case
  return fault ? error : doserr::kNone;
}

void Dos::CloseAll() {
  files_.clear();
}

DosTime DosTimeOf(TimeNs timeOfDayNs) {
  const int64_t hundredths = timeOfDayNs / kNsPerHundredth;
  const int64_t seconds = hundredths / 100;
  return DosTime{static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                 static_cast<uint8_t>(seconds % 60), static_cast<uint8_t>(hundredths % 100)};
}

TimeNs TimeOfDayNsOf(const DosTime& time) {
  return TimeOfDayNs(time.hours, time.minutes, time.seconds, time.hundredths * kNsPerHundredth);
}

DosTime Dos::GetTime() const {
  return DosTimeOf(host_.TimeOfDayNs());
}

bool Dos::IsConsole(uint16_t handle) const {
  switch (handle) {
    case kStdin:
      return handles_.stdinIsConsole ? *handles_.stdinIsConsole
                                     : host_.HostHandleIsConsole(handles_.stdinFd);
    case kStdout:
      return handles_.stdoutIsConsole ? *handles_.stdoutIsConsole
                                      : host_.HostHandleIsConsole(handles_.stdoutFd);
    case kStderr:
      return host_.HostHandleIsConsole(handles_.stderrFd);
    default:
      return !files_.contains(handle);  // an open file is a file; a closed handle, the console
  }
}

void Dos::ConsoleOut(uint8_t ch) {
  // DOS's console driver writes through the BIOS teletype with attribute 07h.
  if (IsConsole(kStdout)) {
    pc_.bios().Teletype(ch, 0x07);
  } else {
    host_.WriteStdout(std::span<const uint8_t>(&ch, 1));
  }
}

void Dos::ConsoleOut(std::string_view text) {
  for (const char c : text) ConsoleOut(static_cast<uint8_t>(c));
}

void Dos::LeaveStopMessage(std::string_view text) {
  ConsoleOut(text);
  if (IsConsole(kStdout)) pc_.LeaveStopMessage(text);
}

uint8_t Dos::ReadKeyNoEcho() {
  return keyReads_.Next([this] { return pc_.WaitKey(false); });
}

void Dos::FlushKeyboard() {
  pc_.keyboard().Flush();
  keyReads_.Forget();
}

InterruptVectors Dos::SaveVectors(std::span<const uint8_t> numbers) const {
  InterruptVectors saved;
  for (const uint8_t n : numbers) saved.vectors[n] = GetVector(n);
  return saved;
}

void Dos::RestoreVectors(const InterruptVectors& saved) {
  for (const auto& [number, value] : saved.vectors) vectors_[number] = value;
}

uint32_t Dos::GetVector(uint8_t number) const {
  const auto it = vectors_.find(number);
  return it == vectors_.end() ? 0 : it->second;
}

// Not static: the programs call their PC's DOS, as for every function, through Pc::dos().
// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a call of the PC's DOS
void Dos::Exit(uint8_t code) {
  EndRunningProgram(code);
}

}  // namespace pc
