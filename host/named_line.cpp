// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/named_line.h"

#include "host/os/os.h"

namespace host {

std::string NamedLine(std::string_view name, std::string_view text) {
  std::string line(name);
  line += ": ";
  line += text;
  return line;
}

void WriteNamedLine(int fd, std::string_view name, std::string_view text) {
  WriteAll(fd, NamedLine(name, text) + "\n");
}

}  // namespace host
