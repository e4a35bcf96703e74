// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pc/vga.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/video_bios.h"
#include "tests/pc/unchained_sequence.h"

namespace {

using pc::DacEntry;
using pc::PortWrite;
using pc::Vga;
using vgatest::Indexed;
namespace port = pc::port;

// Each test starts from its own adapter and BIOS. vga stands first because bios is built from it,
// and members are initialised in the order they are declared.
struct VgaTest : ::testing::Test {
  Vga vga;
  pc::VideoBios bios{vga};
};

TEST_F(VgaTest, Chain4PutsEachOffsetInPlaneLowBitsAtAddressWithoutThem) {
  bios.SetMode(0x13);
  ASSERT_TRUE(vga.Chain4());
  struct Case {
    uint16_t offset;
    int plane;
    uint16_t address;
  };
  // The low two bits of the offset pick the plane and are cleared in the address: 321 is 320 + 1,
  // so it lands in plane 1 at 320. 63999 is the last pixel of a 320x200 screen, 0xFFFF the last
  // byte of the window.
  const Case cases[] = {{0, 0, 0},     {1, 1, 0},         {6, 2, 4},
                        {321, 1, 320}, {63999, 3, 63996}, {0xFFFF, 3, 0xFFFC}};
  for (const Case& c : cases) {
    // The remainder plus 1 lies between 1 and 251, so a byte that was never written, still 0,
    // cannot pass for the expected value. Offset 321 gives 70 + 1 = 71.
    const auto value = static_cast<uint8_t>(c.offset % 251 + 1);
    vga.WriteWindow(c.offset, value);
    EXPECT_EQ(vga.PlaneByte(c.plane, c.address), value) << c.offset;
    EXPECT_EQ(vga.ReadWindow(c.offset), value) << c.offset;
  }
  // Neighbouring planes at the same address are untouched.
  EXPECT_EQ(vga.PlaneByte(0, 0xFFFC), 0);
  EXPECT_EQ(vga.PlaneByte(2, 320), 0);
}

TEST_F(VgaTest, UnchainedWritesReachEveryPlaneTheMapMaskEnables) {
  bios.SetMode(0x13);
  vgatest::WriteUnchainedRegisters(vga);
  ASSERT_FALSE(vga.Chain4());
  // 0x05 is binary 0101: one write goes to planes 0 and 2 at the same address, and the offset is
  // no longer split into plane and address.
  vgatest::SetMapMask(vga, 0x05);
  EXPECT_EQ(vga.PlaneWriteMask(), 0x05);
  vga.WriteWindow(0xFFFF, 0xAB);
  EXPECT_EQ(vga.PlaneByte(0, 0xFFFF), 0xAB);
  EXPECT_EQ(vga.PlaneByte(1, 0xFFFF), 0);
  EXPECT_EQ(vga.PlaneByte(2, 0xFFFF), 0xAB);
  EXPECT_EQ(vga.PlaneByte(3, 0xFFFF), 0);
  // The offset arithmetic of a caller wraps within the planes: 0xFFFF + 1 is address 0.
  vgatest::SetMapMask(vga, 0x08);
  vga.WriteWindow(static_cast<uint16_t>(0xFFFF + 1), 0x5A);
  EXPECT_EQ(vga.PlaneByte(3, 0), 0x5A);

  // Reads come from the Read Map Select plane.
  for (uint8_t plane = 0; plane < 4; ++plane) {
    // The read plane is chosen apart from the Map Mask, which still stands at 0x08 here. Planes 0
    // and 2 give back 0xAB, while plane 3 gives 0 because its 0x5A went to address 0.
    vga.Out16(port::kGcIndex, Indexed(0x04, plane));
    EXPECT_EQ(vga.ReadWindow(0xFFFF), plane % 2 == 0 ? 0xAB : 0) << int{plane};
  }
  // A Map Mask of 0 writes nowhere; the high bits of the register are not planes.
  vgatest::SetMapMask(vga, 0xF0);
  // Only the low four bits select planes, so 0xF0 leaves none enabled and the 0x11 written next
  // must not replace the 0xAB.
  EXPECT_EQ(vga.PlaneWriteMask(), 0);
  vga.WriteWindow(0xFFFF, 0x11);
  EXPECT_EQ(vga.PlaneByte(0, 0xFFFF), 0xAB);
}

TEST_F(VgaTest, ASpanStoresWhatByteWritesWouldAndWrapsAt64K) {
  // A short span, and one longer than the window, whose last bytes overwrite its first.
  std::vector<uint8_t> longer(65536 + 5);
  // Since 65536 * 7 is a multiple of 256, i * 7 alone would give bytes 0 and 65536 the same value
  // and hide a missing overwrite. The added i / 65536 makes them 0 and 1.
  for (size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<uint8_t>(i * 7 + i / 65536);
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}, longer}) {
    for (const bool unchained : {false, true}) {
      // Fresh adapters for each combination keep bytes of an earlier length or mode from hiding a
      // difference.
      Vga byByte, bySpan;
      pc::VideoBios byteBios{byByte}, spanBios{bySpan};
      byteBios.SetMode(0x13);
      spanBios.SetMode(0x13);
      if (unchained) {
        for (Vga* v : {&byByte, &bySpan}) {
          vgatest::WriteUnchainedRegisters(*v);
          vgatest::SetMapMask(*v, 0x06);
        }
      }
      // 318 is not a multiple of four, so the span begins in plane 2 under chain 4. From 0xFFFC
      // the short span fills the last four offsets and goes on at 0, 1 and 2.
      for (const uint16_t start : {uint16_t{318}, uint16_t{0xFFFC}}) {
        for (size_t i = 0; i < bytes.size(); ++i) {
          byByte.WriteWindow(static_cast<uint16_t>(start + i), bytes[i]);
        }
        bySpan.WriteWindowSpan(start, bytes);
      }
      for (int plane = 0; plane < 4; ++plane) {
        // These addresses lie around both starts and the wrap. Offset 318 is address 316 of plane
        // 2 under chain 4, but address 318 of planes 1 and 2 when unchained with mask 0x06.
        for (const int address : {0, 1, 2, 4, 316, 318, 320, 322, 324, 0xFFFC, 0xFFFE, 0xFFFF}) {
          const auto at = static_cast<uint16_t>(address);
          EXPECT_EQ(bySpan.PlaneByte(plane, at), byByte.PlaneByte(plane, at))
              << (unchained ? "unchained" : "chain-4") << " plane " << plane << " at " << address;
        }
      }
    }
  }
}

TEST_F(VgaTest, ClearThroughMapMask0FAfterUnchainedRegistersZeroesAllFourPlanes) {
  bios.SetMode(0x13);
  // The step is odd, so the chained writes go round all four planes: offsets 0, 97, 194 and 291
  // have low bits 0, 1, 2 and 3.
  for (uint32_t o = 0; o < 0x10000; o += 97) vga.WriteWindow(static_cast<uint16_t>(o), 0xEE);
  vgatest::WriteUnchainedRegisters(vga);
  for (int plane = 0; plane < 4; ++plane) {
    // One bit at a time puts a byte in a single plane, each at its own address, so the clear also
    // has data stored by unchained writes to remove.
    vgatest::SetMapMask(vga, static_cast<uint8_t>(1 << plane));
    vga.WriteWindow(static_cast<uint16_t>(0x1234 + plane), 0x77);
  }
  vgatest::SetMapMask(vga, 0x0F);
  // The counter is wider than the offset because a 16-bit one would wrap to 0 before reaching
  // 0x10000 and the loop would not end.
  for (uint32_t o = 0; o < 0x10000; ++o) vga.WriteWindow(static_cast<uint16_t>(o), 0);
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t* data = vga.PlaneData(plane);
    int nonZero = 0;
    for (int a = 0; a < Vga::kPlaneSize; ++a) {
      if (data[a] != 0) ++nonZero;
    }
    EXPECT_EQ(nonZero, 0) << "plane " << plane;
  }
}

TEST_F(VgaTest, PortLogRecordsEveryByteAndOut16AsIndexThenData) {
  std::vector<PortWrite> log;
  vga.SetPortLog(&log);
  vga.Out16(port::kSeqIndex, Indexed(0x02, 0x0F));
  vga.Out8(port::kMiscOutputWrite, 0xE3);
  vga.Out16(port::kCrtcIndex, Indexed(0x11, 0xAC));
  (void)vga.In8(port::kCrtcData);  // reads are not logged
  // The low byte goes to the port itself and the high byte to the port after it: the word 0x0F02
  // becomes 0x02 at 3C4h, then 0x0F at 3C5h.
  const std::vector<PortWrite> expected = {
      {0x3C4, 0x02}, {0x3C5, 0x0F}, {0x3C2, 0xE3}, {0x3D4, 0x11}, {0x3D5, 0xAC}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(vga.Seq(0x02), 0x0F);
  EXPECT_EQ(vga.In8(port::kMiscOutputRead), 0xE3);
  // The log is a local vector that the adapter reaches by pointer. Once detached, a further write
  // must leave it at five entries.
  vga.SetPortLog(nullptr);
  vga.Out8(port::kMiscOutputWrite, 0x63);
  EXPECT_EQ(log.size(), expected.size());
}

// A word written to the sequencer's index port (the quick way a mode X program takes before
// each pixel) leaves the adapter as its two byte writes do, whatever the register.
TEST_F(VgaTest, Out16ToTheSequencerIsItsTwoByteWrites) {
  Vga bytes;
  pc::VideoBios bytesBios{bytes};
  bios.SetMode(0x13);
  bytesBios.SetMode(0x13);
  // The words build on one another: chain 4 has to go off first for the later map masks to select
  // planes directly.
  const uint16_t words[] = {
      Indexed(0x04, 0x06),  // memory mode: chain 4 off, the planes unchained
      Indexed(0x02, 0x05),  // map mask: planes 0 and 2
      Indexed(0x01, 0x01),  // clocking mode
      Indexed(0x1F, 0x77),  // no such register
      Indexed(0x02, 0x08),  // map mask: plane 3, the index left at 2
  };
  // Each word gets an offset of its own, 100 to 104, so the comparison after the loop still sees
  // the planes as each register state wrote them.
  uint16_t offset = 100;
  for (const uint16_t word : words) {
    vga.Out16(port::kSeqIndex, word);
    bytes.Out8(port::kSeqIndex, static_cast<uint8_t>(word & 0xFF));
    bytes.Out8(port::kSeqData, static_cast<uint8_t>(word >> 8));
    vga.WriteWindow(offset, 0xA5);
    bytes.WriteWindow(offset, 0xA5);
    ++offset;
    EXPECT_EQ(vga.In8(port::kSeqIndex), bytes.In8(port::kSeqIndex)) << word;
    EXPECT_EQ(vga.In8(port::kSeqData), bytes.In8(port::kSeqData)) << word;
    EXPECT_EQ(vga.Chain4(), bytes.Chain4()) << word;
    // The change counters must agree too, so the word form may neither skip a step nor add one.
    EXPECT_EQ(vga.Generation(), bytes.Generation()) << word;
  }
  for (int plane = 0; plane < 4; ++plane) {
    for (uint16_t at = 100; at < offset; ++at) {
      EXPECT_EQ(vga.PlaneByte(plane, at), bytes.PlaneByte(plane, at)) << plane << " " << at;
    }
  }
  for (uint8_t index = 0; index < 5; ++index) EXPECT_EQ(vga.Seq(index), bytes.Seq(index));
}

TEST_F(VgaTest, DacKeepsSixBitsThroughPortsAndSetDac) {
  vga.Out8(port::kDacWriteIndex, 5);
  // Only the low six bits stay: 200 - 192 = 8, 0x41 becomes 1 and 0xFF becomes 63.
  for (uint8_t v : {uint8_t{200}, uint8_t{0x41}, uint8_t{0xFF}}) vga.Out8(port::kDacData, v);
  EXPECT_EQ(vga.Dac(5), (DacEntry{8, 1, 63}));
  vga.Out8(port::kDacReadIndex, 5);
  EXPECT_EQ(vga.In8(port::kDacData), 8);
  EXPECT_EQ(vga.In8(port::kDacData), 1);
  EXPECT_EQ(vga.In8(port::kDacData), 63);

  vga.SetDac(7, DacEntry{200, 64, 63});
  EXPECT_EQ(vga.Dac(7), (DacEntry{8, 0, 63}));
}

TEST_F(VgaTest, DacPortsAutoIncrementAfterEveryThirdComponentAndWrapAt256) {
  vga.Out8(port::kDacWriteIndex, 255);
  // Nine bytes make three entries, going from 255 over to 0 and 1. The write index then reads 2,
  // the next entry to fill.
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (uint8_t b : bytes) vga.Out8(port::kDacData, b);
  EXPECT_EQ(vga.Dac(255), (DacEntry{1, 2, 3}));
  EXPECT_EQ(vga.Dac(0), (DacEntry{4, 5, 6}));
  EXPECT_EQ(vga.Dac(1), (DacEntry{7, 8, 9}));
  EXPECT_EQ(vga.In8(port::kDacWriteIndex), 2);

  // An entry is stored only when its third component arrives; a new index starts afresh.
  const DacEntry before = vga.Dac(10);
  vga.Out8(port::kDacWriteIndex, 10);
  vga.Out8(port::kDacData, 33);
  vga.Out8(port::kDacData, 34);
  EXPECT_EQ(vga.Dac(10), before);
  vga.Out8(port::kDacWriteIndex, 10);
  for (uint8_t b : {uint8_t{11}, uint8_t{12}, uint8_t{13}}) vga.Out8(port::kDacData, b);
  EXPECT_EQ(vga.Dac(10), (DacEntry{11, 12, 13}));

  vga.Out8(port::kDacReadIndex, 255);
  std::vector<int> read;
  read.reserve(7);
  // Seven reads take entries 255 and 0 whole and the first component of entry 1, so the read side
  // must wrap as well.
  for (int i = 0; i < 7; ++i) read.push_back(vga.In8(port::kDacData));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(VgaTest, CrtcBit7OfIndex11ProtectsIndices0To7Only) {
  bios.SetMode(0x13);  // leaves 11h = 8Eh
  ASSERT_TRUE(vga.CrtcProtected());
  vga.Out16(port::kCrtcIndex, Indexed(0x06, 0x0D));
  vga.Out16(port::kCrtcIndex, Indexed(0x07, 0x3E));
  // Index 09h lies outside the protected range, so its write gets through while 06h and 07h keep
  // the values of the mode set.
  vga.Out16(port::kCrtcIndex, Indexed(0x09, 0x43));
  EXPECT_EQ(vga.Crtc(0x06), 0xBF);
  EXPECT_EQ(vga.Crtc(0x07), 0x1F);
  EXPECT_EQ(vga.Crtc(0x09), 0x43);

  // Index 11h is not covered by its own protection bit, otherwise the lock could never be lifted.
  // 0x0E has bit 7 clear, 0xAC has it set.
  vga.Out16(port::kCrtcIndex, Indexed(0x11, 0x0E));
  EXPECT_FALSE(vga.CrtcProtected());
  vga.Out16(port::kCrtcIndex, Indexed(0x06, 0x0D));
  EXPECT_EQ(vga.Crtc(0x06), 0x0D);
  vga.Out16(port::kCrtcIndex, Indexed(0x11, 0xAC));  // protection back on
  EXPECT_TRUE(vga.CrtcProtected());
  vga.Out16(port::kCrtcIndex, Indexed(0x07, 0x00));
  EXPECT_EQ(vga.Crtc(0x07), 0x1F);
  vga.Out8(port::kCrtcIndex, 0x11);
  EXPECT_EQ(vga.In8(port::kCrtcData), 0xAC);
}

TEST_F(VgaTest, AttributeFlipFlopAlternatesAndInputStatusReadResetsIt) {
  (void)vga.In8(port::kInputStatus1);
  vga.Out8(port::kAttrIndexData, 0x30);  // index 10h, palette source on
  vga.Out8(port::kAttrIndexData, 0x41);  // data
  EXPECT_EQ(vga.Attr(0x10), 0x41);
  EXPECT_EQ(vga.In8(port::kAttrDataRead), 0x41);

  vga.Out8(port::kAttrIndexData, 0x05);  // an index, left hanging
  (void)vga.In8(port::kInputStatus1);    // back to index
  vga.Out8(port::kAttrIndexData, 0x06);
  vga.Out8(port::kAttrIndexData, 0x2A);
  EXPECT_EQ(vga.Attr(0x06), 0x2A);
  // Without the reset, 0x06 would have been taken as the data for the hanging index 05h.
  EXPECT_NE(vga.Attr(0x05), 0x06);
}

TEST_F(VgaTest, InputStatusChangesSoRetraceWaitsEnd) {
  int sawRetrace = 0, sawDisplay = 0;
  // Programs spin on bit 3 until it sets or clears, so a status that stayed the same would hang
  // them. Four reads must show both states.
  for (int i = 0; i < 4; ++i) {
    const uint8_t status = vga.In8(port::kInputStatus1);
    if ((status & 0x08) != 0) {
      ++sawRetrace;
    } else {
      ++sawDisplay;
    }
  }
  EXPECT_GT(sawRetrace, 0);
  EXPECT_GT(sawDisplay, 0);
}

TEST_F(VgaTest, GenerationMovesOnEveryVisibleChange) {
  uint64_t last = vga.Generation();
  // Each call also takes the present count as the new base, so a check covers only what was done
  // since the one before.
  auto moved = [&] {
    const bool m = vga.Generation() != last;
    last = vga.Generation();
    return m;
  };
  vga.WriteWindow(10, 1);
  EXPECT_TRUE(moved());
  vga.Out8(port::kDacWriteIndex, 0);
  // One component already counts as a change, though the entry is not complete until the third.
  vga.Out8(port::kDacData, 1);
  EXPECT_TRUE(moved());
  vga.SetDac(3, DacEntry{1, 2, 3});
  EXPECT_TRUE(moved());
  vga.Out16(port::kCrtcIndex, Indexed(0x0C, 0x10));
  EXPECT_TRUE(moved());
  vga.SetTextChar(0, 0, 'x');
  EXPECT_TRUE(moved());
  vga.ClearPlanes();
  EXPECT_TRUE(moved());
  bios.SetMode(0x13);
  EXPECT_TRUE(moved());
  (void)vga.ReadWindow(10);
  EXPECT_FALSE(moved());
}

}  // namespace

namespace {

TEST(VgaText, CellsOutsideTheGridNeverReachTheBuffer) {
  pc::Vga vga;
  vga.SetTextChar(80, 0, 'x');
  vga.SetTextChar(-1, 1, 'y');
  vga.SetText(0, 25, pc::TextCell{'z', 0x1F});
  // Computed as row * 80 + col without a bounds check, (80, 0) would hit the first cell of row 1
  // and (-1, 1) the last cell of row 0. The scan would find either letter, as a new adapter's text
  // is all blanks.
  for (int row = 0; row < pc::Vga::kTextRows; ++row)
    for (int col = 0; col < pc::Vga::kTextCols; ++col) ASSERT_EQ(vga.Text(col, row).ch, ' ');
}

}  // namespace
