// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The VGA adapter's ports, memory window, DAC and text buffer.
//
// The register groups and the meaning of their bits are in vga_registers.h. Every write of a
// register rederives the state the rest of the model reads (the chain-4 flag, the plane
// write mask, the CRTC write protect, the read plane and the display state of the scanout).
//   Miscellaneous Output   written at 3C2h, read at 3CCh; kept.
//   Attribute Controller   an address/data flip-flop at 3C0h, put back to address by a read of
//                          3DAh; bit 5 of an address is the palette source, kept.
//   DAC (3C7h read index, 3C8h write index, 3C9h data)
//     red, green, blue in turn; after the third the index moves on. Six bits per component.
#include "pc/vga.h"

#include <algorithm>
#include <cstring>

#include "pc/console_fonts.h"

namespace pc {

namespace {
constexpr uint8_t kAttrIndexMask = 0x1F;
constexpr uint8_t kAttrPaletteSource = 0x20;
constexpr uint8_t kDacComponentMask = 0x3F;
constexpr uint8_t kBlinkAttribute = 0x80;

// Whether a character's 8x16 glyph has any dot: a blank one looks the same when it blinks.
std::array<bool, 256> GlyphsWithDots() {
  std::array<bool, 256> out{};
  for (int ch = 0; ch < 256; ++ch) {
    for (const uint8_t row : kFont8x16[ch]) out[static_cast<size_t>(ch)] |= row != 0;
  }
  return out;
}
}  // namespace

Vga::Vga() {
  Rederive();
}

void Vga::Out8(uint16_t portNumber, uint8_t value) {
  if (portLog_ != nullptr) portLog_->push_back(PortWrite{portNumber, value});
  switch (portNumber) {
    case port::kAttrIndexData:
      WriteAttr(value);
      break;
    case port::kMiscOutputWrite:
      misc_ = value;
      break;
    case port::kSeqIndex:
      seqIndex_ = value;
      break;
    case port::kSeqData:
      WriteSeq(seqIndex_, value);
      break;
    case port::kDacReadIndex:
      dacReadIndex_ = value;
      dacReadPhase_ = 0;
      dacWritePhase_ = 0;
      dacReading_ = true;
      break;
    case port::kDacWriteIndex:
      dacWriteIndex_ = value;
      dacWritePhase_ = 0;
      dacReadPhase_ = 0;
      dacReading_ = false;
      break;
    case port::kDacData:
      WriteDacData(value);
      break;
    case port::kGcIndex:
      gcIndex_ = value;
      break;
    case port::kGcData:
      // Of the graphics controller only the plane that reads come from is derived; it has no
      // part in what the monitor shows.
      if (gcIndex_ < gc_.bytes.size()) gc_.bytes[gcIndex_] = value;
      readPlane_ = static_cast<uint8_t>(gc_.ReadMap());
      break;
    case port::kCrtcIndex:
      crtcIndex_ = value;
      break;
    case port::kCrtcData:
      WriteCrtc(crtcIndex_, value);
      break;
    default:
      return;  // not an adapter port: nothing changes
  }
  ++generation_;
}

void Vga::Out16(uint16_t portNumber, uint16_t value) {
  const auto low = static_cast<uint8_t>(value & 0xFF);
  const auto high = static_cast<uint8_t>(value >> 8);
  // A mode X program writes the sequencer's index and data with one word before nearly every
  // pixel it draws: the two byte writes at once, as Out8 makes them. In the browser this is
  // most of the way to the cover's first frame.
  if (portNumber == port::kSeqIndex && portLog_ == nullptr) {
    seqIndex_ = low;
    WriteSeq(low, high);
    generation_ += 2;
    return;
  }
  Out8(portNumber, low);
  Out8(static_cast<uint16_t>(portNumber + 1), high);
}

uint8_t Vga::In8(uint16_t portNumber) {
  switch (portNumber) {
    case port::kAttrIndexData:
      return static_cast<uint8_t>(attrIndex_ | (attrPaletteSource_ ? kAttrPaletteSource : 0));
    case port::kAttrDataRead:
      return attrIndex_ < attr_.bytes.size() ? attr_.bytes[attrIndex_] : 0;
    case port::kMiscOutputRead:
      return misc_;
    case port::kSeqIndex:
      return seqIndex_;
    case port::kSeqData:
      return seqIndex_ < seq_.bytes.size() ? seq_.bytes[seqIndex_] : 0;
    case port::kDacReadIndex:
      return dacReading_ ? 0x03 : 0x00;  // DAC state: 3 after a read index, 0 after a write index
    case port::kDacWriteIndex:
      return dacWriteIndex_;
    case port::kDacData:
      return ReadDacData();
    case port::kGcIndex:
      return gcIndex_;
    case port::kGcData:
      return gcIndex_ < gc_.bytes.size() ? gc_.bytes[gcIndex_] : 0;
    case port::kCrtcIndex:
      return crtcIndex_;
    case port::kCrtcData:
      return crtcIndex_ < crtc_.bytes.size() ? crtc_.bytes[crtcIndex_] : 0;
    case port::kInputStatus1: {
      // Puts the attribute flip-flop back to address. No beam is modelled, so the display
      // enable (bit 0) and vertical retrace (bit 3) bits change with every read: a program
      // that waits for the retrace to start or end gets past its loop.
      attrFlipFlopData_ = false;
      statusToggle_ = !statusToggle_;
      return statusToggle_ ? 0x09 : 0x00;
    }
    default:
      return 0xFF;  // an open bus
  }
}

void Vga::WriteSeq(uint8_t index, uint8_t value) {
  if (index >= seq_.bytes.size()) return;
  seq_.bytes[index] = value;
  // A mode X program writes the map mask before nearly every pixel; it decides only which
  // planes a write reaches, so the rest of the derived state stays as it is.
  if (index == SequencerRegisters::kMapMask) {
    planeWriteMask_ = seq_.MapMask();
    return;
  }
  Rederive();
}

void Vga::WriteCrtc(uint8_t index, uint8_t value) {
  if (index >= crtc_.bytes.size()) return;
  if (crtcProtected_ && index <= CrtcRegisters::kLastProtected) return;
  crtc_.bytes[index] = value;
  Rederive();
}

void Vga::SetCrtc(uint8_t index, uint8_t value) {
  WriteCrtc(index, value);
  ++generation_;
}

void Vga::WriteAttr(uint8_t value) {
  if (!attrFlipFlopData_) {
    attrIndex_ = static_cast<uint8_t>(value & kAttrIndexMask);
    attrPaletteSource_ = (value & kAttrPaletteSource) != 0;
  } else if (attrIndex_ < attr_.bytes.size()) {
    attr_.bytes[attrIndex_] = value;
    Rederive();
  }
  attrFlipFlopData_ = !attrFlipFlopData_;
}

void Vga::WriteDacData(uint8_t value) {
  const uint8_t c = static_cast<uint8_t>(value & kDacComponentMask);
  switch (dacWritePhase_) {
    case 0:
      dacLatch_.r = c;
      break;
    case 1:
      dacLatch_.g = c;
      break;
    default:
      dacLatch_.b = c;
      dac_[dacWriteIndex_] = dacLatch_;
      dacWriteIndex_ = static_cast<uint8_t>(dacWriteIndex_ + 1);
      break;
  }
  dacWritePhase_ = (dacWritePhase_ + 1) % 3;
}

uint8_t Vga::ReadDacData() {
  const DacEntry& entry = dac_[dacReadIndex_];
  uint8_t c = 0;
  switch (dacReadPhase_) {
    case 0:
      c = entry.r;
      break;
    case 1:
      c = entry.g;
      break;
    default:
      c = entry.b;
      dacReadIndex_ = static_cast<uint8_t>(dacReadIndex_ + 1);
      break;
  }
  dacReadPhase_ = (dacReadPhase_ + 1) % 3;
  return c;
}

void Vga::Rederive() {
  chain4_ = seq_.Chain4();
  planeWriteMask_ = seq_.MapMask();
  crtcProtected_ = crtc_.WriteProtect();
  readPlane_ = static_cast<uint8_t>(gc_.ReadMap());

  DisplayState& d = display_;
  d.text = !attr_.Graphics();
  d.eightBitColour = attr_.EightBitColour();
  d.lines = crtc_.DisplayedScanLines() / (crtc_.DoubleScan() ? 2 : 1);
  d.scanLinesPerRow = crtc_.ScanLinesPerRow();
  d.clocks = crtc_.CharacterClocks();
  d.addressShift = crtc_.AddressShift();
  d.start = crtc_.StartAddress();
  d.pitch = crtc_.RowPitch();
  d.dots = seq_.EightDotCharacters() ? 8 : 9;
  d.rows = (d.lines + d.scanLinesPerRow - 1) / d.scanLinesPerRow;
  d.blink = attr_.Blink();
  d.lineGraphics = attr_.LineGraphics();
  for (int colour = 0; colour < AttributeRegisters::kPaletteEntries; ++colour)
    d.colours[static_cast<size_t>(colour)] = attr_.DacIndex(colour);
  d.cursorLocation = crtc_.CursorLocation();
  d.cursorFirstLine = crtc_.CursorStartLine();
  d.cursorLastLine = std::min(crtc_.CursorEndLine(), d.scanLinesPerRow - 1);
  d.cursorShown = d.text && !crtc_.CursorOff() && d.cursorFirstLine <= crtc_.CursorEndLine() &&
                  d.cursorFirstLine < d.scanLinesPerRow;
}

void Vga::WriteWindow(uint16_t offset, uint8_t value) {
  if (chain4_) {
    planes_[offset & 3][offset & 0xFFFCu] = value;
  } else {
    const uint8_t mask = planeWriteMask_;
    if (mask & 1) planes_[0][offset] = value;
    if (mask & 2) planes_[1][offset] = value;
    if (mask & 4) planes_[2][offset] = value;
    if (mask & 8) planes_[3][offset] = value;
  }
  ++generation_;
}

void Vga::WriteWindowSpan(uint16_t offset, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  // The mode is read once: byte stores could alias the register fields otherwise.
  if (chain4_) {
    // A byte's offset picks its plane (the low two bits) and its place in the plane (the
    // rest): from a multiple of four on, each four bytes go one to each plane at one place.
    const size_t size = bytes.size();
    size_t i = 0;
    const auto one = [&] {
      planes_[offset & 3][offset & 0xFFFCu] = bytes[i++];
      offset = static_cast<uint16_t>(offset + 1u);
    };
    while (i < size && (offset & 3) != 0) one();
    for (; size - i >= 4; i += 4) {
      planes_[0][offset] = bytes[i];
      planes_[1][offset] = bytes[i + 1];
      planes_[2][offset] = bytes[i + 2];
      planes_[3][offset] = bytes[i + 3];
      offset = static_cast<uint16_t>(offset + 4u);
    }
    while (i < size) one();
  } else {
    // Each enabled plane gets the bytes from offset on, in at most two runs: to the end of the
    // window, and on from its start. A span longer than the window leaves its last 64 KiB.
    constexpr auto kWindow = static_cast<size_t>(kPlaneSize);
    const size_t size = bytes.size();
    const size_t skip = size > kWindow ? size - kWindow : 0;
    const size_t start = (offset + skip) % kWindow;
    const size_t count = size - skip;
    const size_t first = std::min(count, kWindow - start);
    for (int plane = 0; plane < kPlanes; ++plane) {
      if ((planeWriteMask_ & (1u << plane)) == 0) continue;
      uint8_t* out = planes_[static_cast<size_t>(plane)].data();
      std::memcpy(out + start, bytes.data() + skip, first);
      std::memcpy(out, bytes.data() + skip + first, count - first);
    }
  }
  ++generation_;
}

uint8_t Vga::ReadWindow(uint16_t offset) const {
  if (chain4_) return planes_[offset & 3][offset & 0xFFFCu];
  return planes_[readPlane_][offset];
}

void Vga::LoadRegisters(const VgaRegisterSet& regs) {
  misc_ = regs.misc;
  seq_ = regs.seq;
  crtc_ = regs.crtc;
  gc_ = regs.gc;
  attr_ = regs.attr;
  attrFlipFlopData_ = false;
  attrPaletteSource_ = true;
  Rederive();
  ++generation_;
}

void Vga::ClearPlanes() {
  for (auto& plane : planes_) std::fill(plane.begin(), plane.end(), uint8_t{0});
  ++generation_;
}

void Vga::SetDac(int index, DacEntry entry) {
  dac_[index & 255] = DacEntry{static_cast<uint8_t>(entry.r & kDacComponentMask),
                               static_cast<uint8_t>(entry.g & kDacComponentMask),
                               static_cast<uint8_t>(entry.b & kDacComponentMask)};
  ++generation_;
}

void Vga::SetText(int col, int row, TextCell cell) {
  if (!InGrid(col, row)) return;
  TextCell& at = text_[static_cast<size_t>(row * kTextCols + col)];
  if (at == cell) return;
  at = cell;
  ++generation_;
}

void Vga::SetTextChar(int col, int row, uint8_t ch) {
  SetText(col, row, TextCell{ch, Text(col, row).attr});
}

// --- Display frames ----------------------------------------------------------------------------

void Vga::AdvanceDisplayFrame() {
  const bool cursorBefore = CursorPhaseOn();
  const bool blinkBefore = BlinkPhaseOn();
  ++displayFrame_;
  if ((CursorPhaseOn() != cursorBefore && CursorOnPicture()) ||
      (BlinkPhaseOn() != blinkBefore && BlinkingCellOnPicture()))
    ++generation_;
}

// The cursor's cell is one of the cells shown, counted from the start address row by row.
bool Vga::CursorOnPicture() const {
  const DisplayState& d = display_;
  if (!d.cursorShown || d.cursorLocation >= kTextCells) return false;
  uint16_t base = d.start;
  for (int row = 0; row < d.rows; ++row, base = static_cast<uint16_t>(base + d.pitch)) {
    if (static_cast<uint16_t>(d.cursorLocation - base) < d.clocks) return true;
  }
  return false;
}

// A shown cell whose attribute blinks and whose character has dots of a colour other than its
// background's.
bool Vga::BlinkingCellOnPicture() const {
  static const std::array<bool, 256> kHasDots = GlyphsWithDots();
  const DisplayState& d = display_;
  if (!d.text || !d.blink) return false;
  uint16_t base = d.start;
  for (int row = 0; row < d.rows; ++row, base = static_cast<uint16_t>(base + d.pitch)) {
    for (int col = 0; col < d.clocks; ++col) {
      const int index = static_cast<uint16_t>(base + col);
      if (index >= kTextCells) continue;
      const TextCell& cell = text_[static_cast<size_t>(index)];
      if ((cell.attr & kBlinkAttribute) == 0 || !kHasDots[cell.ch]) continue;
      if (d.colours[cell.attr & 0x0F] != d.colours[(cell.attr >> 4) & 0x07]) return true;
    }
  }
  return false;
}

}  // namespace pc
