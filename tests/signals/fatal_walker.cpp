// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker on data lines that run out before its start cell: the real program's start-up, its
// fatal-error report ("Out of DATA") over the graphics screen and the report's wait for a key,
// through the same common main as roamer. The shipped data cannot fail, so this is how the
// signal tests reach that screen.
#include <string>
#include <vector>

#include "host/program_main.h"
#include "host/window.h"
#include "walker/program.h"
#include "walker/services/data_store.h"
#include "walker/walker.h"

int main(int argc, char** argv) {
  pc::ProgramSpec programSpec = walker::ThisProgram();
  programSpec.summary = "the walker on data that runs out";
  programSpec.body = [](pc::Pc& pc, const std::vector<std::string>&) {
    const walker::DataLine lines[] = {{1902, " 30,30"}};
    walker::Walker program(pc, walker::AssembleDataStore(lines));
    program.Run();
  };
  return host::ProgramMain(argc, argv, programSpec, host::OpenWindow);
}
