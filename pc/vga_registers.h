// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The VGA's register groups, each as the bytes the ports wrote and the named meaning of the bits
// this model acts on. The bits not named here are kept as written and do nothing.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Sequencer, index at 3C4h, data at 3C5h.
struct SequencerRegisters {
  enum Index : uint8_t { kReset, kClockingMode, kMapMask, kCharacterMap, kMemoryMode, kCount };
  std::array<uint8_t, kCount> bytes{};

  // Clocking Mode bit 0: characters are 8 dots wide; clear, they are 9 dots wide.
  bool EightDotCharacters() const { return (bytes[kClockingMode] & 0x01) != 0; }
  // Map Mask bits 0-3: bit n set lets a write of the memory window reach plane n.
  uint8_t MapMask() const { return static_cast<uint8_t>(bytes[kMapMask] & 0x0F); }
  // Memory Mode bit 3: chain-4, the window's bytes spread over the planes by their low two
  // address bits (the 256-colour mode's linear bytes).
  bool Chain4() const { return (bytes[kMemoryMode] & 0x08) != 0; }
};

// CRT controller, index at 3D4h, data at 3D5h.
struct CrtcRegisters {
  enum Index : uint8_t {
    kHorizontalTotal,
    kHorizontalDisplayEnd,
    kStartHorizontalBlanking,
    kEndHorizontalBlanking,
    kStartHorizontalRetrace,
    kEndHorizontalRetrace,
    kVerticalTotal,
    kOverflow,
    kPresetRowScan,
    kMaximumScanLine,
    kCursorStart,
    kCursorEnd,
    kStartAddressHigh,
    kStartAddressLow,
    kCursorLocationHigh,
    kCursorLocationLow,
    kVerticalRetraceStart,
    kVerticalRetraceEnd,
    kVerticalDisplayEnd,
    kOffset,
    kUnderlineLocation,
    kStartVerticalBlanking,
    kEndVerticalBlanking,
    kModeControl,
    kLineCompare,
    kCount
  };
  // Vertical Retrace End bit 7 write-protects the registers up to this one.
  static constexpr uint8_t kLastProtected = kOverflow;
  std::array<uint8_t, kCount> bytes{};

  // Horizontal Display End: the last character clock of a row that is shown.
  int CharacterClocks() const { return bytes[kHorizontalDisplayEnd] + 1; }
  // Vertical Display End: the last scan line shown; its bit 8 is Overflow bit 1, its bit 9
  // Overflow bit 6.
  int DisplayedScanLines() const {
    const uint8_t overflow = bytes[kOverflow];
    return (bytes[kVerticalDisplayEnd] | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3)) + 1;
  }
  // Maximum Scan Line bits 0-4: the last scan line of a character row (or of a repeated
  // graphics row).
  int ScanLinesPerRow() const { return (bytes[kMaximumScanLine] & 0x1F) + 1; }
  // Maximum Scan Line bit 7: every scan line is sent twice.
  bool DoubleScan() const { return (bytes[kMaximumScanLine] & 0x80) != 0; }
  // Cursor Start bits 0-4: the first scan line of the cell that the cursor covers.
  int CursorStartLine() const { return bytes[kCursorStart] & 0x1F; }
  // Cursor Start bit 5: the cursor is off.
  bool CursorOff() const { return (bytes[kCursorStart] & 0x20) != 0; }
  // Cursor End bits 0-4: the last scan line the cursor covers (bits 5-6, the skew, are kept).
  int CursorEndLine() const { return bytes[kCursorEnd] & 0x1F; }
  // Start Address, high and low byte: the address of the first character clock shown.
  uint16_t StartAddress() const { return Word(kStartAddressHigh, kStartAddressLow); }
  // Cursor Location, high and low byte: the address of the cell that shows the cursor.
  uint16_t CursorLocation() const { return Word(kCursorLocationHigh, kCursorLocationLow); }
  // Vertical Retrace End bit 7: the registers 00h to 07h ignore writes.
  bool WriteProtect() const { return (bytes[kVerticalRetraceEnd] & 0x80) != 0; }
  // Offset: the distance from the start of a row to the next, in units of two addresses.
  uint16_t RowPitch() const { return static_cast<uint16_t>(bytes[kOffset] * 2); }
  // Underline Location bit 6 (doubleword addressing) and Mode Control bit 6 (byte addressing;
  // clear, word addressing): how far one address unit moves in the planes, as a shift.
  int AddressShift() const {
    if ((bytes[kUnderlineLocation] & 0x40) != 0) return 2;
    return (bytes[kModeControl] & 0x40) != 0 ? 0 : 1;
  }

 private:
  uint16_t Word(Index high, Index low) const {
    return static_cast<uint16_t>((bytes[high] << 8) | bytes[low]);
  }
};

// Graphics controller, index at 3CEh, data at 3CFh. Writes of the memory window are plain
// stores here (write mode 0 with no set/reset, rotation, logical operation or bit mask), which
// is what both BIOS modes set up, so only the read map is acted on.
struct GraphicsRegisters {
  enum Index : uint8_t {
    kSetReset,
    kEnableSetReset,
    kColourCompare,
    kDataRotate,
    kReadMapSelect,
    kGraphicsMode,
    kMiscellaneous,
    kColourDontCare,
    kBitMask,
    kCount
  };
  std::array<uint8_t, kCount> bytes{};

  // Read Map Select bits 0-1: the plane that a read of the unchained window comes from.
  int ReadMap() const { return bytes[kReadMapSelect] & 0x03; }
};

// Attribute controller: index and data through one flip-flop at 3C0h, read back at 3C1h.
struct AttributeRegisters {
  static constexpr uint8_t kPaletteEntries = 16;
  enum Index : uint8_t {
    kModeControl = kPaletteEntries,
    kOverscanColour,
    kColourPlaneEnable,
    kHorizontalPanning,
    kColourSelect,
    kCount
  };
  std::array<uint8_t, kCount> bytes{};

  // Mode Control bit 0: graphics; clear, the text mode's character cells.
  bool Graphics() const { return (bytes[kModeControl] & 0x01) != 0; }
  // Mode Control bit 2: the ninth dot of the line-drawing characters C0h-DFh repeats the eighth.
  bool LineGraphics() const { return (bytes[kModeControl] & 0x04) != 0; }
  // Mode Control bit 3: attribute bit 7 makes a character blink; clear, it is the background's
  // intensity.
  bool Blink() const { return (bytes[kModeControl] & 0x08) != 0; }
  // Mode Control bit 6: each byte of the picture is a DAC index (the 256-colour mode).
  bool EightBitColour() const { return (bytes[kModeControl] & 0x40) != 0; }
  // The DAC index of a 4-bit colour: palette entry bits 0-5; bits 4-5 from Colour Select bits
  // 0-1 instead when Mode Control bit 7 is set; bits 6-7 from Colour Select bits 2-3.
  uint8_t DacIndex(int colour) const {
    uint8_t v = static_cast<uint8_t>(bytes[static_cast<size_t>(colour & 0x0F)] & 0x3F);
    const uint8_t select = bytes[kColourSelect];
    if ((bytes[kModeControl] & 0x80) != 0)
      v = static_cast<uint8_t>((v & 0x0F) | ((select & 0x03) << 4));
    return static_cast<uint8_t>(v | ((select & 0x0C) << 4));
  }
};

// The complete register file that a video BIOS mode set loads in one go.
struct VgaRegisterSet {
  uint8_t misc = 0;  // Miscellaneous Output, written at 3C2h, read at 3CCh; kept
  SequencerRegisters seq{};
  CrtcRegisters crtc{};
  GraphicsRegisters gc{};
  AttributeRegisters attr{};
};

}  // namespace pc
