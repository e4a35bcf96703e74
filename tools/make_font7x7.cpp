// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes FONT7X7.DAT from the 7x7 glyph art.
//
//   make_font7x7 ART OUTPUT
//
// A fault in the art is reported as ART:LINE: message, and nothing is written (exit code 1).
#include <cstdio>
#include <string>

#include "data_file_io.h"
#include "font_art.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_font7x7 ART OUTPUT\n");
    return 1;
  }
  const std::string artPath = argv[1];
  const std::string outPath = argv[2];

  const auto text = datatools::ReadTextFile(artPath);
  if (!text) {
    std::fprintf(stderr, "make_font7x7: cannot read %s\n", artPath.c_str());
    return 1;
  }
  fontart::ParseError error;
  const auto font = fontart::ParseFontArt(*text, error);
  if (!font) {
    if (error.line > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", artPath.c_str(), error.line, error.message.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", artPath.c_str(), error.message.c_str());
    }
    return 1;
  }
  if (!datatools::WriteFileAtomically(outPath, fontart::FontFileBytes(*font))) {
    std::fprintf(stderr, "make_font7x7: cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}
