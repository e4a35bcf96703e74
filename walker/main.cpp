// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// roamer: the tile-map walker.
#include "host/program_main.h"
#include "host/window.h"
#include "walker/program.h"

int main(int argc, char** argv) {
  return host::ProgramMain(argc, argv, walker::ThisProgram(), host::OpenWindow);
}
