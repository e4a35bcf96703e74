// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A fresh headless PC with the cover's driver on it, and the port writes the tests check the
// driver's register order against; the planes are read with tests/support/vga_reads.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cover/graphics/mode_x.h"
#include "host/machine.h"
#include "tests/support/vga_reads.h"

namespace cover::test {

inline host::RunDescription TestConfig() {
  host::RunDescription config;
  config.program.name = "zvkcover";
  // Stop messages go to the redirected output, not through the teletype onto the planes, so
  // the tests see exactly what the driver drew.
  config.host.stdoutIsConsole = false;
  config.host.stdinIsConsole = false;
  return config;
}

class DisplayTest : public ::testing::Test {
 protected:
  host::Machine machine{TestConfig()};
  cover::ModeX modeX{machine};
  pc::Vga& vga = machine.vga();

  // The Map Mask values written while the log ran, in order.
  static std::vector<uint8_t> MapMaskWrites(const std::vector<pc::PortWrite>& log) {
    std::vector<uint8_t> masks;
    uint8_t seqIndex = 0xFF;
    for (const pc::PortWrite& write : log) {
      if (write.port == pc::port::kSeqIndex) seqIndex = write.value;
      if (write.port == pc::port::kSeqData && seqIndex == 0x02) masks.push_back(write.value);
    }
    return masks;
  }
};

}  // namespace cover::test
