// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The canvas wants the bytes R, G, B, A in memory; ArgbColours gives 0xAARRGGBB words.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "host/web/web.h"
#include "pc/scanout.h"
#include "tests/support/frame_argb.h"

namespace host {
namespace {

TEST(CanvasWord, FrameColoursLandAsRgbaBytes) {
  pc::Frame frame;
  frame.width = 2;
  frame.height = 1;
  frame.pixels = {7, 200};
  frame.dac[7] = pc::DacEntry{63, 32, 1};
  frame.dac[200] = pc::DacEntry{0, 63, 42};
  uint32_t words[2];
  test::FrameToArgb(frame, words);
  for (uint32_t& w : words) w = ArgbToCanvasWord(w);
  uint8_t bytes[8];
  std::memcpy(bytes, words, sizeof bytes);
  // Little-endian, as WebAssembly is.
  const uint8_t want[8] = {pc::Widen6(63), pc::Widen6(32), pc::Widen6(1),  255,
                           pc::Widen6(0),  pc::Widen6(63), pc::Widen6(42), 255};
  if (std::endian::native == std::endian::little) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], want[i]) << "byte " << i;
  }
  EXPECT_EQ(ArgbToCanvasWord(0xFF112233u), 0xFF332211u);
  EXPECT_EQ(ArgbToCanvasWord(ArgbToCanvasWord(0x80ABCDEFu)), 0x80ABCDEFu);
}

}  // namespace
}  // namespace host
