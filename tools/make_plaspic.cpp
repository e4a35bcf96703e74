// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes PLASPIC.DAT, the cover picture, from the plasma settings.
//
//   make_plaspic SETTINGS OUTPUT
//
// A fault in the settings is reported as SETTINGS:LINE: message, and nothing is written (exit
// code 1).
#include <cstdio>
#include <string>

#include "data_file_io.h"
#include "plasma.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_plaspic SETTINGS OUTPUT\n");
    return 1;
  }
  const std::string settingsPath = argv[1];
  const std::string outPath = argv[2];

  const auto text = datatools::ReadTextFile(settingsPath);
  if (!text) {
    std::fprintf(stderr, "make_plaspic: cannot read %s\n", settingsPath.c_str());
    return 1;
  }
  plasma::ParseError error;
  const auto settings = plasma::ParseSettings(*text, error);
  if (!settings) {
    if (error.line > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", settingsPath.c_str(), error.line, error.message.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", settingsPath.c_str(), error.message.c_str());
    }
    return 1;
  }
  if (!datatools::WriteFileAtomically(outPath, plasma::GeneratePicture(*settings))) {
    std::fprintf(stderr, "make_plaspic: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
