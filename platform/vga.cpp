// The VGA adapter's ports, memory window and DAC.
//
// Register groups and the bits this model acts on:
//   Sequencer (3C4h/3C5h)
//     00h Reset            kept; the model never stops the sequencer.
//     01h Clocking Mode    bit 0: 8-dot characters (else 9), read by the text scanout.
//     02h Map Mask         bits 0-3: the planes an unchained write reaches.
//     03h Character Map    kept (one font).
//     04h Memory Mode      bit 3: chain-4, the 256-colour mode's linear byte window.
//   Miscellaneous Output   written at 3C2h, read at 3CCh; kept.
//   CRT controller (3D4h/3D5h)
//     11h bit 7            write-protects indices 00h to 07h.
//     the display geometry registers, read by the scanout.
//   Graphics Controller (3CEh/3CFh)
//     04h Read Map Select  bits 0-1: the plane an unchained read comes from.
//     The other registers are kept; writes are plain stores (write mode 0 with no set/reset,
//     rotation, logical operation or bit mask), which is what both BIOS modes set up.
//   Attribute Controller (3C0h, read at 3C1h)
//     an address/data flip-flop at 3C0h, put back to address by a read of 3DAh;
//     00h-0Fh palette, 10h Mode Control (bit 0 graphics, bit 2 ninth column for line
//     graphics, bit 3 blink, bit 6 eight-bit colour), 11h-14h kept and read by the scanout.
//   DAC (3C7h read index, 3C8h write index, 3C9h data)
//     red, green, blue in turn; after the third the index moves on. Six bits per component.
#include "platform/vga.h"

#include <algorithm>

namespace pc {

namespace {
constexpr uint8_t kSeqMapMask = 0x02;
constexpr uint8_t kSeqMemoryMode = 0x04;
constexpr uint8_t kSeqMemoryModeChain4 = 0x08;
constexpr uint8_t kCrtcVerticalRetraceEnd = 0x11;
constexpr uint8_t kCrtcProtectBit = 0x80;
constexpr uint8_t kCrtcLastProtected = 0x07;
constexpr uint8_t kGcReadMapSelect = 0x04;
constexpr uint8_t kAttrIndexMask = 0x1F;
constexpr uint8_t kDacComponentMask = 0x3F;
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
      if (gcIndex_ < gc_.size()) gc_[gcIndex_] = value;
      Rederive();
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
  Out8(portNumber, static_cast<uint8_t>(value & 0xFF));
  Out8(static_cast<uint16_t>(portNumber + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t Vga::In8(uint16_t portNumber) {
  switch (portNumber) {
    case port::kAttrIndexData:
      return static_cast<uint8_t>(attrIndex_ | (attrPaletteSource_ ? 0x20 : 0));
    case port::kAttrDataRead:
      return attrIndex_ < attr_.size() ? attr_[attrIndex_] : 0;
    case port::kMiscOutputRead:
      return misc_;
    case port::kSeqIndex:
      return seqIndex_;
    case port::kSeqData:
      return seqIndex_ < seq_.size() ? seq_[seqIndex_] : 0;
    case port::kDacReadIndex:
      return dacReading_ ? 0x03 : 0x00;  // DAC state: 3 after a read index, 0 after a write index
    case port::kDacWriteIndex:
      return dacWriteIndex_;
    case port::kDacData:
      return ReadDacData();
    case port::kGcIndex:
      return gcIndex_;
    case port::kGcData:
      return gcIndex_ < gc_.size() ? gc_[gcIndex_] : 0;
    case port::kCrtcIndex:
      return crtcIndex_;
    case port::kCrtcData:
      return crtcIndex_ < crtc_.size() ? crtc_[crtcIndex_] : 0;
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
  if (index >= seq_.size()) return;
  seq_[index] = value;
  Rederive();
}

void Vga::WriteCrtc(uint8_t index, uint8_t value) {
  if (index >= crtc_.size()) return;
  if (crtcProtected_ && index <= kCrtcLastProtected) return;
  crtc_[index] = value;
  Rederive();
}

void Vga::WriteAttr(uint8_t value) {
  if (!attrFlipFlopData_) {
    attrIndex_ = static_cast<uint8_t>(value & kAttrIndexMask);
    attrPaletteSource_ = (value & 0x20) != 0;
  } else if (attrIndex_ < attr_.size()) {
    attr_[attrIndex_] = value;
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
  chain4_ = (seq_[kSeqMemoryMode] & kSeqMemoryModeChain4) != 0;
  planeWriteMask_ = static_cast<uint8_t>(seq_[kSeqMapMask] & 0x0F);
  crtcProtected_ = (crtc_[kCrtcVerticalRetraceEnd] & kCrtcProtectBit) != 0;
  readPlane_ = static_cast<uint8_t>(gc_[kGcReadMapSelect] & 3);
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
    for (const uint8_t value : bytes) {
      planes_[offset & 3][offset & 0xFFFCu] = value;
      offset = static_cast<uint16_t>(offset + 1u);
    }
  } else {
    const uint8_t mask = planeWriteMask_;
    for (const uint8_t value : bytes) {
      for (int plane = 0; plane < kPlanes; ++plane) {
        if (mask & (1u << plane)) planes_[plane][offset] = value;
      }
      offset = static_cast<uint16_t>(offset + 1u);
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

}  // namespace pc
