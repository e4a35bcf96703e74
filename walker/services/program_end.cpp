// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/program_end.h"

#include <string>
#include <string_view>

#include "pc/pc.h"

namespace walker {
namespace {

constexpr uint8_t kNormalExit = 0;
constexpr uint8_t kSystemFailureExit = 1;
// Our handlers' segment, written into the vectors we take over.
constexpr uint32_t kHandlerSegment = 0x1A00'0000;
constexpr std::string_view kModuleName = "ROAMER";

std::string_view Piece(uint16_t key) {
  return *LookUpMessage(key);
}

// Four upper-case hex digits of the low 16 bits of value.
std::string Hex4(uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(4, '0');
  for (size_t i = text.size(); i-- > 0; value >>= 4) text[i] = kDigits[value & 0xFu];
  return text;
}

std::string HexLocation(uint32_t location) {
  return Hex4(location >> 16) + ":" + Hex4(location);
}

std::string PaddedModuleName() {
  std::string name(kModuleName);
  name.resize(8, ' ');
  return name;
}

}  // namespace

ProgramEndService::ProgramEndService(pc::Pc& pc, const StartupState& startup)
    : pc_(pc), startup_(startup) {}

void ProgramEndService::Begin() {
  const uint16_t version = pc_.dos().Version();
  const unsigned major = version & 0xFFu;
  const unsigned minor = version >> 8;
  if (major < 2 || (major == 2 && minor < 10)) ReportSystemFailure(SystemFailure::kRequiresDos210);

  for (uint8_t number : kReplacedVectors) {
    pc_.dos().SetVector(number, kHandlerSegment | number);
  }
  pc_.dos().SetBreakChecking(false);
}

void ProgramEndService::GiveBackMachine() {
  if (pc_.bios().GetMode().mode != startup_.videoMode) {
    pc_.bios().SetMode(startup_.videoMode);
  }
  pc_.dos().RestoreVectors(startup_.vectors);
  pc_.dos().SetBreakChecking(startup_.breakChecking);
}

void ProgramEndService::EndProgram() {
  GiveBackMachine();
  pc_.dos().Exit(kNormalExit);
}

std::string ProgramEndService::FatalReportText(uint16_t code, uint32_t location) {
  std::string text = "\r\n";
  text += ErrorMessage(code);
  text += Piece(msg::kIn);
  text += Piece(msg::kModule);
  text += PaddedModuleName();
  text += Piece(msg::kAtAddress);
  text += HexLocation(location);
  text += "\r\n";
  return text;
}

void ProgramEndService::ReportFatalError(uint16_t code, uint32_t location) {
  pc_.dos().LeaveStopMessage(FatalReportText(code, location));

  // Callers must be able to tell a failure from a normal end, so the code is the exit code.
  const uint8_t exitCode = (code >= 1 && code <= 255) ? static_cast<uint8_t>(code) : uint8_t{255};

  if (startup_.stdinIsConsole && startup_.stdoutIsConsole) {
    // Closing the window instead of pressing a key still ends with the error's code.
    pc_.SetCloseExitCode(exitCode);
    WriteConsole("\r\n");
    WriteConsole(Piece(msg::kHitAnyKey));
    // The short pause before the wait kept a key that was already on its way from ending
    // the wait; the flush below does that job, so no time is spent here.
    pc_.dos().FlushKeyboard();
    (void)pc_.dos().ReadKeyNoEcho();
    WriteConsole("\r\n");
  }

  GiveBackMachine();
  pc_.dos().Exit(exitCode);
}

void ProgramEndService::ReportSystemFailure(SystemFailure failure) {
  std::string report = "\r\n";
  report += SystemFailureMessage(failure);
  report += "\r\n";
  pc_.dos().LeaveStopMessage(report);
  pc_.dos().Exit(kSystemFailureExit);
}

void ProgramEndService::WriteConsole(std::string_view text) {
  pc_.dos().ConsoleOut(text);
}

}  // namespace walker
