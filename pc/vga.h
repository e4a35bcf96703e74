// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The VGA adapter: four 64 KiB planes, the register groups a program can reach through its
// ports, the 256-entry DAC and the 80x25 text buffer.
//
// Registers are kept as named fields (vga_registers.h); a register write updates the state
// derived from it at once (chain-4, the plane write mask, the CRTC write protect, the display
// geometry, the text colours and the cursor), so the memory path and the scanout read the
// derived state instead of decoding bits again.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/vga_registers.h"

namespace pc {

// One DAC entry. Each component keeps only the six bits the converter has.
struct DacEntry {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const DacEntry&, const DacEntry&) = default;
};

// The VGA's I/O ports (colour addressing).
namespace port {
inline constexpr uint16_t kAttrIndexData = 0x3C0;
inline constexpr uint16_t kAttrDataRead = 0x3C1;
inline constexpr uint16_t kMiscOutputWrite = 0x3C2;
inline constexpr uint16_t kSeqIndex = 0x3C4;
inline constexpr uint16_t kSeqData = 0x3C5;
inline constexpr uint16_t kDacReadIndex = 0x3C7;
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kMiscOutputRead = 0x3CC;
inline constexpr uint16_t kGcIndex = 0x3CE;
inline constexpr uint16_t kGcData = 0x3CF;
inline constexpr uint16_t kCrtcIndex = 0x3D4;
inline constexpr uint16_t kCrtcData = 0x3D5;
inline constexpr uint16_t kInputStatus1 = 0x3DA;
}  // namespace port

// One byte written to a port, as the optional port log records it.
struct PortWrite {
  uint16_t port;
  uint8_t value;
  friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

// A character cell of the text buffer.
struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// What the registers say the monitor shows; derived whenever a register is written.
struct DisplayState {
  bool text = true;             // character cells from the text buffer; else graphics
  bool eightBitColour = false;  // graphics: each byte a DAC index
  int lines = 0;                // scan lines shown, after double scanning
  int scanLinesPerRow = 1;      // the character height, or how often a graphics row repeats
  int clocks = 0;               // character clocks per row
  int addressShift = 1;         // address unit to plane address: 0 byte, 1 word, 2 doubleword
  uint16_t start = 0;           // the address unit of the first character clock shown
  uint16_t pitch = 0;           // address units from the start of a row to the next
  // Text mode.
  int dots = 9;               // pixels per character clock
  int rows = 0;               // character rows shown, the last one possibly cut short
  bool blink = false;         // attribute bit 7 blinks; else it is the background's intensity
  bool lineGraphics = false;  // C0h-DFh repeat their eighth dot in the ninth
  std::array<uint8_t, 16> colours{};  // the DAC index of each attribute colour
  // The hardware cursor: shown when on and its start line is not past its end line.
  bool cursorShown = false;
  uint16_t cursorLocation = 0;  // the address unit of its cell
  int cursorFirstLine = 0;      // scan lines of the cell it covers, within the cell
  int cursorLastLine = 0;
};

class Vga {
 public:
  static constexpr int kPlanes = 4;
  static constexpr int kPlaneSize = 65536;
  static constexpr int kTextCols = 80;
  static constexpr int kTextRows = 25;
  static constexpr int kTextCells = kTextCols * kTextRows;
  // The cursor shows in the first 8 display frames of every 16; a blinking character shows its
  // foreground in the first 16 of every 32.
  static constexpr uint64_t kCursorBlinkFrames = 16;
  static constexpr uint64_t kCharacterBlinkFrames = 32;

  Vga();

  // --- The ports --------------------------------------------------------------------------
  void Out8(uint16_t portNumber, uint8_t value);
  // A word to an index port: the low byte to the port, the high byte to the next port.
  void Out16(uint16_t portNumber, uint16_t value);
  uint8_t In8(uint16_t portNumber);

  // --- The A000h window ---------------------------------------------------------------------
  // With chain-4 on (the 256-colour mode) offset o reaches plane o & 3 at address o & ~3; with
  // chain-4 off (the unchained mode) a write reaches every plane the Map Mask enables at
  // address o, and a read comes from the plane the Read Map Select names.
  void WriteWindow(uint16_t offset, uint8_t value);
  // Consecutive bytes from offset on (wrapping at 64 KiB), stored as that many WriteWindow
  // calls would store them: a program's row copy into the window.
  void WriteWindowSpan(uint16_t offset, std::span<const uint8_t> bytes);
  uint8_t ReadWindow(uint16_t offset) const;

  // --- Direct state, for the BIOS, the scanout and tests -------------------------------------
  void LoadRegisters(const VgaRegisterSet& regs);  // a BIOS mode set; not logged as port writes
  // A CRT controller register as the BIOS writes it: not logged, the index port untouched.
  void SetCrtc(uint8_t index, uint8_t value);
  void ClearPlanes();  // every byte of all four planes to 0
  uint8_t PlaneByte(int plane, uint16_t address) const { return planes_[plane & 3][address]; }
  const uint8_t* PlaneData(int plane) const { return planes_[plane & 3].data(); }

  // The registers by index, as a read of the data port would give them.
  uint8_t Misc() const { return misc_; }
  uint8_t Seq(int index) const { return ByIndex(seq_.bytes, index); }
  uint8_t Crtc(int index) const { return ByIndex(crtc_.bytes, index); }
  uint8_t Gc(int index) const { return ByIndex(gc_.bytes, index); }
  uint8_t Attr(int index) const { return ByIndex(attr_.bytes, index); }

  bool Chain4() const { return chain4_; }
  uint8_t PlaneWriteMask() const { return planeWriteMask_; }
  bool CrtcProtected() const { return crtcProtected_; }
  uint8_t ReadPlane() const { return readPlane_; }  // Read Map Select, bits 0-1
  const DisplayState& Display() const { return display_; }

  DacEntry Dac(int index) const { return dac_[index & 255]; }
  void SetDac(int index, DacEntry entry);  // keeps the low six bits of each component
  const std::array<DacEntry, 256>& DacTable() const { return dac_; }

  // The text buffer. A cell outside the 80x25 grid reads as a blank and takes no writes.
  const TextCell& Text(int col, int row) const {
    return InGrid(col, row) ? text_[static_cast<size_t>(row * kTextCols + col)] : kOutside;
  }
  void SetText(int col, int row, TextCell cell);
  void SetTextChar(int col, int row, uint8_t ch);  // the attribute stays

  // --- Display frames ------------------------------------------------------------------------
  // One frame of the display has passed. Moves the generation on only when the cursor's or a
  // blinking character's phase changes on the picture.
  void AdvanceDisplayFrame();
  uint64_t DisplayFrame() const { return displayFrame_; }
  bool CursorPhaseOn() const { return displayFrame_ % kCursorBlinkFrames < kCursorBlinkFrames / 2; }
  bool BlinkPhaseOn() const {
    return displayFrame_ % kCharacterBlinkFrames < kCharacterBlinkFrames / 2;
  }

  // Every change of anything the scanout reads moves this on, so a frontend presents only
  // when the picture may have changed.
  uint64_t Generation() const { return generation_; }

  // When set, every port byte written through Out8/Out16 is appended to *log.
  void SetPortLog(std::vector<PortWrite>* log) { portLog_ = log; }

 private:
  static constexpr TextCell kOutside{};

  template <size_t N>
  static uint8_t ByIndex(const std::array<uint8_t, N>& bytes, int index) {
    return bytes[static_cast<unsigned>(index) % N];
  }
  void WriteSeq(uint8_t index, uint8_t value);
  void WriteCrtc(uint8_t index, uint8_t value);
  void WriteAttr(uint8_t value);
  void WriteDacData(uint8_t value);
  uint8_t ReadDacData();
  void Rederive();
  bool CursorOnPicture() const;
  bool BlinkingCellOnPicture() const;
  static bool InGrid(int col, int row) {
    return col >= 0 && col < kTextCols && row >= 0 && row < kTextRows;
  }

  std::array<std::array<uint8_t, kPlaneSize>, kPlanes> planes_{};
  uint8_t misc_ = 0;
  SequencerRegisters seq_{};
  CrtcRegisters crtc_{};
  GraphicsRegisters gc_{};
  AttributeRegisters attr_{};
  uint8_t seqIndex_ = 0, crtcIndex_ = 0, gcIndex_ = 0, attrIndex_ = 0;
  bool attrFlipFlopData_ = false;
  bool attrPaletteSource_ = true;  // bit 5 of the last attribute address written
  bool statusToggle_ = false;      // what the next read of 3DAh shows

  std::array<DacEntry, 256> dac_{};
  uint8_t dacWriteIndex_ = 0, dacReadIndex_ = 0;
  int dacWritePhase_ = 0, dacReadPhase_ = 0;
  bool dacReading_ = false;  // the last index written was the read index
  DacEntry dacLatch_{};

  // Derived on every register write.
  bool chain4_ = false;
  uint8_t planeWriteMask_ = 0x0F;
  bool crtcProtected_ = false;
  uint8_t readPlane_ = 0;
  DisplayState display_{};

  std::array<TextCell, kTextCells> text_{};
  uint64_t displayFrame_ = 0;
  uint64_t generation_ = 0;
  std::vector<PortWrite>* portLog_ = nullptr;
};

}  // namespace pc
