// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover picture reader: one 240-byte column in memory at a time, plotted top to bottom
// before the next is read, so the picture appears on the screen from left to right.
#include "cover/cover_picture.h"

#include <array>

#include "cover/data_file_notes.h"
#include "cover/graphics/mode_x.h"
#include "pc/pc.h"
#include "pc/startup.h"

namespace cover {
namespace {

constexpr int kColumns = 320;
constexpr int kRows = 240;
constexpr uint16_t kShortRead = 100;  // the run-time error of a read that comes up short

// Where a stop is reported from, as segment:offset of the failing call.
constexpr uint32_t kReadLocation = 0x0001'00A4;
constexpr uint32_t kCloseLocation = 0x0001'00E1;

using PictureColumn = std::array<uint8_t, kRows>;

}  // namespace

uint16_t LoadCoverPicture(pc::Pc& pc, ModeX& modeX) {
  pc::Dos& dos = pc.dos();
  uint16_t handle = 0;
  // Read-only access: the file is never written, and an installed copy usually may not be.
  if (const uint16_t error = dos.Open("PLASPIC.DAT", pc::access::kRead, handle)) {
    return error;
  }

  PictureColumn column{};
  for (int x = 0; x < kColumns; ++x) {
    uint16_t count = 0;
    if (const uint16_t error = dos.Read(handle, column, count)) {
      pc::RunTimeError(pc, error, kReadLocation);
    }
    if (count < column.size()) {
      const auto held = static_cast<uint32_t>(x * kRows + count);
      pc::RunTimeError(pc, kShortRead, kReadLocation,
                       ShortFileNote("PLASPIC.DAT", held, "a picture", kColumns * kRows));
    }
    for (int y = 0; y < kRows; ++y) {
      modeX.PutPixelX(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, column[y]);
    }
  }

  if (const uint16_t error = dos.Close(handle)) {
    pc::RunTimeError(pc, error, kCloseLocation);
  }
  return 0;
}

}  // namespace cover
