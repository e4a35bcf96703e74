// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The register writes that turn mode 13h into the unchained 320x240 mode, through the ports,
// in the order the cover's driver writes them.
#pragma once

#include <cstdint>

#include "pc/vga.h"

namespace vgatest {

inline uint16_t Indexed(uint8_t index, uint8_t value) {
  return static_cast<uint16_t>(value << 8 | index);
}

inline void WriteUnchainedRegisters(pc::Vga& vga) {
  vga.Out16(pc::port::kSeqIndex, Indexed(0x04, 0x06));
  vga.Out16(pc::port::kSeqIndex, Indexed(0x00, 0x01));
  vga.Out8(pc::port::kMiscOutputWrite, 0xE3);
  vga.Out16(pc::port::kSeqIndex, Indexed(0x00, 0x03));
  vga.Out8(pc::port::kCrtcIndex, 0x11);
  const uint8_t retraceEnd = vga.In8(pc::port::kCrtcData);
  vga.Out8(pc::port::kCrtcData, static_cast<uint8_t>(retraceEnd & 0x7F));
  constexpr uint8_t kTable[10][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x09, 0x41}, {0x10, 0xEA},
                                     {0x11, 0xAC}, {0x12, 0xDF}, {0x14, 0x00}, {0x15, 0xE7},
                                     {0x16, 0x06}, {0x17, 0xE3}};
  for (const auto& pair : kTable) vga.Out16(pc::port::kCrtcIndex, Indexed(pair[0], pair[1]));
}

inline void SetMapMask(pc::Vga& vga, uint8_t mask) {
  vga.Out16(pc::port::kSeqIndex, Indexed(0x02, mask));
}

}  // namespace vgatest
