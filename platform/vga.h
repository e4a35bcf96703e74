// The VGA adapter: four 64 KiB planes, the register groups a program can reach through its
// ports, the 256-entry DAC and the 80x25 text buffer.
//
// Registers are kept as named fields; a register write updates the state derived from it at
// once (chain-4, the plane write mask, the CRTC write protect), so the memory path and the
// scanout read the derived state instead of decoding bits again.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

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
};

// The complete register file that a video BIOS mode set loads in one go.
struct VgaRegisterSet {
  uint8_t misc = 0;
  std::array<uint8_t, 5> seq{};
  std::array<uint8_t, 25> crtc{};
  std::array<uint8_t, 9> gc{};
  std::array<uint8_t, 21> attr{};
};

class Vga {
 public:
  static constexpr int kPlanes = 4;
  static constexpr int kPlaneSize = 65536;
  static constexpr int kTextCols = 80;
  static constexpr int kTextRows = 25;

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
  void ClearPlanes();                              // every byte of all four planes to 0
  uint8_t PlaneByte(int plane, uint16_t address) const { return planes_[plane & 3][address]; }
  const uint8_t* PlaneData(int plane) const { return planes_[plane & 3].data(); }

  uint8_t Misc() const { return misc_; }
  uint8_t Seq(int index) const { return seq_[static_cast<unsigned>(index) % 5]; }
  uint8_t Crtc(int index) const { return crtc_[static_cast<unsigned>(index) % 25]; }
  uint8_t Gc(int index) const { return gc_[static_cast<unsigned>(index) % 9]; }
  uint8_t Attr(int index) const { return attr_[static_cast<unsigned>(index) % 21]; }

  bool Chain4() const { return chain4_; }
  uint8_t PlaneWriteMask() const { return planeWriteMask_; }
  bool CrtcProtected() const { return crtcProtected_; }
  uint8_t ReadPlane() const { return readPlane_; }  // Read Map Select, bits 0-1

  DacEntry Dac(int index) const { return dac_[index & 255]; }
  void SetDac(int index, DacEntry entry);  // keeps the low six bits of each component
  const std::array<DacEntry, 256>& DacTable() const { return dac_; }

  // A cell outside the 80x25 grid is a spare cell that nothing displays.
  TextCell& Text(int col, int row) {
    return InGrid(col, row) ? text_[row * kTextCols + col] : spare_;
  }
  const TextCell& Text(int col, int row) const {
    return InGrid(col, row) ? text_[row * kTextCols + col] : spare_;
  }
  void TouchText() { ++generation_; }  // the BIOS writes the text buffer through Text()

  // Every change of anything the scanout reads moves this on, so a frontend presents only
  // when the picture may have changed.
  uint64_t Generation() const { return generation_; }

  // When set, every port byte written through Out8/Out16 is appended to *log.
  void SetPortLog(std::vector<PortWrite>* log) { portLog_ = log; }

 private:
  void WriteSeq(uint8_t index, uint8_t value);
  void WriteCrtc(uint8_t index, uint8_t value);
  void WriteAttr(uint8_t value);
  void WriteDacData(uint8_t value);
  uint8_t ReadDacData();
  void Rederive();
  static bool InGrid(int col, int row) {
    return col >= 0 && col < kTextCols && row >= 0 && row < kTextRows;
  }

  std::array<std::array<uint8_t, kPlaneSize>, kPlanes> planes_{};
  uint8_t misc_ = 0;
  std::array<uint8_t, 5> seq_{};
  std::array<uint8_t, 25> crtc_{};
  std::array<uint8_t, 9> gc_{};
  std::array<uint8_t, 21> attr_{};
  uint8_t seqIndex_ = 0, crtcIndex_ = 0, gcIndex_ = 0, attrIndex_ = 0;
  bool attrFlipFlopData_ = false;
  bool attrPaletteSource_ = true;  // bit 5 of the last attribute address written
  bool statusToggle_ = false;      // what the next read of 3DAh shows

  std::array<DacEntry, 256> dac_{};
  uint8_t dacWriteIndex_ = 0, dacReadIndex_ = 0;
  int dacWritePhase_ = 0, dacReadPhase_ = 0;
  bool dacReading_ = false;  // the last index written was the read index
  DacEntry dacLatch_{};

  bool chain4_ = false;
  uint8_t planeWriteMask_ = 0x0F;
  bool crtcProtected_ = false;
  uint8_t readPlane_ = 0;

  std::array<TextCell, kTextCols * kTextRows> text_{};
  TextCell spare_{};
  uint64_t generation_ = 0;
  std::vector<PortWrite>* portLog_ = nullptr;
};

}  // namespace pc
