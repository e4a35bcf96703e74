// A fresh headless PC with the cover's driver on it, and the plane arithmetic the tests check
// the driver's stores against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cover/graphics/mode_x.h"
#include "platform/machine.h"

namespace coverdisplay {

inline pc::MachineConfig TestConfig() {
  pc::MachineConfig config;
  config.programName = "zvkcover";
  // Stop messages go to the redirected output, not through the teletype onto the planes, so
  // the tests see exactly what the driver drew.
  config.host.stdoutIsConsole = false;
  config.host.stdinIsConsole = false;
  return config;
}

class DisplayTest : public ::testing::Test {
 protected:
  pc::Machine machine{TestConfig()};
  cover::ModeX modeX{machine};
  pc::Vga& vga = machine.vga();

  // The displayed page's pixel (x, y), read from the planes.
  uint8_t Pixel(int x, int y) const {
    return vga.PlaneByte(x & 3, static_cast<uint16_t>(80 * y + x / 4));
  }

  // Bytes of all four planes that are not 0.
  int NonZeroBytes() const {
    int count = 0;
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t* data = vga.PlaneData(plane);
      for (int offset = 0; offset < pc::Vga::kPlaneSize; ++offset) count += data[offset] != 0;
    }
    return count;
  }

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

}  // namespace coverdisplay
