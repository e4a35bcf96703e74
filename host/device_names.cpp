// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/device_names.h"

#include <initializer_list>

#include "pc/dos_names.h"

namespace host {

namespace {

// The serial and parallel ports' numbers: a digit 1 to 9, or a superscript 1, 2 or 3 (in UTF-8)
// as Windows also takes.
bool IsPortNumber(std::string_view number) {
  if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (pc::SameNameIgnoringCase(stem, device)) return true;
  }
  if (stem.size() < 4) return false;
  const std::string_view port = stem.substr(0, 3);
  return (pc::SameNameIgnoringCase(port, "COM") || pc::SameNameIgnoringCase(port, "LPT")) &&
         IsPortNumber(stem.substr(3));
}

}  // namespace host
