// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The end of the program: the normal end, and the fatal-error report with which every failing
// service ends it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "walker/services/error_messages.h"
#include "walker/services/startup_state.h"

namespace pc {
class Pc;
}

namespace walker {

// Where a service sends the error that ends the program. The data reader and the tile map
// know only this, so they run without a whole service layer behind them.
class FatalErrorSink {
 public:
  virtual ~FatalErrorSink() = default;
  // Does not return.
  [[noreturn]] virtual void ReportFatalError(uint16_t code, uint32_t location) = 0;
};

class ProgramEndService final : public FatalErrorSink {
 public:
  ProgramEndService(pc::Pc& pc, const StartupState& startup);

  // The run-time library's start: the DOS version check, then the handler vectors and the
  // Ctrl-Break checking state are taken over until the program ends.
  void Begin();

  // The display goes back to StartupVideoMode, what Begin took is given back, exit code 0.
  [[noreturn]] void EndProgram();

  // Writes the report of error code to standard output as a stop message, waits for a key when the
  // console is interactive, gives the machine back and ends with the code as exit code (255 for a
  // code that does not fit one).
  [[noreturn]] void ReportFatalError(uint16_t code, uint32_t location) override;

  // A failure of the run-time library itself: message only, no key wait, the display as it
  // is, exit code 1.
  [[noreturn]] void ReportSystemFailure(SystemFailure failure);

  // The report as written to standard output, for a code and location.
  static std::string FatalReportText(uint16_t code, uint32_t location);

 private:
  void WriteConsole(std::string_view text);
  void GiveBackMachine();

  pc::Pc& pc_;
  const StartupState& startup_;
};

}  // namespace walker
