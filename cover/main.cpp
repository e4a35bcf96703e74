// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zvkcover: the animated cover.
#include "cover/program.h"
#include "host/program_main.h"
#include "host/window.h"

int main(int argc, char** argv) {
  return host::ProgramMain(argc, argv, cover::ThisProgram(), host::OpenWindow);
}
