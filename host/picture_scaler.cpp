// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// a, blended with b by weight/256 (0 to 256), byte by byte and rounded: two bytes of each word
// at a time, whose sums stay within their 16-bit lanes (255 * 256 + 128 < 65536).
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // weight runs from 0 to 256, so both ends are exact: 0 returns a and 256 returns b. Between
  // them, bytes 10 and 20 at weight 64 give (10 * 192 + 20 * 64 + 128) >> 8 = 13, which is 12.5
  // rounded up.
  const uint32_t keep = 256 - weight;
  const uint32_t low =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  // The odd bytes are shifted down before multiplying, so that their products have room; the sum
  // already stands in the high byte of each lane and needs only the mask.
  const uint32_t high =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) &
      0xFF00FF00u;
  return low | high;
}

}  // namespace

// Output pixel x samples the multiple (frameSize * scale pixels) at its centre mapped back:
// u = (x + 1/2) * multiple / outputSize - 1/2, in 16.16 fixed point, clamped to the multiple's
// first and last pixel; the two pixels of the multiple around u are frame pixels u / scale.
std::vector<PictureScaler::Tap> PictureScaler::Taps(int frameSize, int scale, int outputSize) {
  // For example, 2 frame pixels at scale 2 (a multiple of 4) drawn 3 wide: x = 0 and x = 2 fall
  // inside a single frame pixel and take it alone, while x = 1 has u = 1.5, between pixels 1 and 2
  // of the multiple, so it blends frame pixels 0 and 1 with weight 128.
  std::vector<Tap> taps(static_cast<size_t>(std::max(outputSize, 0)));
  const int64_t multiple = int64_t{frameSize} * scale;
  for (int x = 0; x < outputSize; ++x) {
    Tap& tap = taps[static_cast<size_t>(x)];
    if (multiple == outputSize) {
      tap.first = tap.second = x / scale;
      continue;
    }
    int64_t u = (int64_t{2 * x + 1} * multiple * 65536) / (int64_t{2} * outputSize) - 32768;
    // When the multiple is narrower than the output, the first centres map to before pixel 0: a
    // multiple of 2 drawn 4 wide starts at u = -0.25.
    u = std::max<int64_t>(u, 0);
    int64_t left = u >> 16;
    int64_t fraction = u & 0xFFFF;
    // Past the last pixel there is no right neighbour; dropping the fraction keeps second inside
    // the frame.
    if (left >= multiple - 1) {
      left = multiple - 1;
      fraction = 0;
    }
    tap.first = static_cast<int>(left / scale);
    tap.second = static_cast<int>((left + (fraction != 0 ? 1 : 0)) / scale);
    // Rounding can give 256 (from a fraction of 65408 up) or 0 although first and second differ,
    // so users of a tap test its weight and not the two indices.
    tap.weight = tap.first == tap.second ? 0 : static_cast<uint32_t>((fraction + 128) >> 8);
  }
  return taps;
}

// The size and box are stored even when there is no area, so PreparedFor still matches; the empty
// tables then make Draw return at once.
void PictureScaler::Prepare(int frameWidth, int frameHeight, const Letterbox& box) {
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  box_ = box;
  columns_.clear();
  rows_.clear();
  if (frameWidth <= 0 || frameHeight <= 0 || box.width_px <= 0 || box.height_px <= 0) return;
  columns_ = Taps(frameWidth, box.scaleX, box.width_px);
  rows_ = Taps(frameHeight, box.scaleY, box.height_px);
  // Stretch's repeating path writes frameWidth * scaleX pixels, which must be exactly the line's
  // width.
  acrossIsWhole_ = box.intermediateWidth_px == box.width_px;
  for (std::vector<uint32_t>& line : lines_) line.assign(columns_.size(), 0);
}

// Tap indices never decrease down the picture, so the first and last match bound the band. In the
// example of 2 rows drawn 3 high, frame row 1 gives picture rows 1 and 2.
RowBand PictureScaler::PictureRowsOf(RowBand frameRows) const {
  int first = -1, last = -1;
  auto inBand = [&](int row) { return row >= frameRows.first && row < frameRows.End(); };
  for (size_t y = 0; y < rows_.size(); ++y) {
    const Tap& tap = rows_[y];
    if (inBand(tap.first) || (tap.weight != 0 && inBand(tap.second))) {
      if (first < 0) first = static_cast<int>(y);
      last = static_cast<int>(y);
    }
  }
  if (first < 0) return {};
  return {first, last - first + 1};
}

void PictureScaler::Stretch(const uint8_t* in, const std::array<uint32_t, 256>& colours,
                            uint32_t* out) const {
  if (acrossIsWhole_) {
    const int scale = box_.scaleX;
    for (int x = 0; x < frameWidth_; ++x) {
      const uint32_t c = colours[in[x]];
      for (int k = 0; k < scale; ++k) *out++ = c;
    }
    return;
  }
  // Colours are looked up before blending, because a value between two palette indices is no
  // mixture of their colours.
  for (const Tap& tap : columns_) {
    const uint32_t c = colours[in[tap.first]];
    *out++ = tap.weight == 0 ? c : Blend(c, colours[in[tap.second]], tap.weight);
  }
}

const uint32_t* PictureScaler::Line(const pc::Frame& frame,
                                    const std::array<uint32_t, 256>& colours, int row,
                                    int keepRow) {
  for (int k = 0; k < 2; ++k) {
    if (lineRow_[k] == row) return lines_[k].data();
  }
  // With rows 5 and 6 held, an output row that blends 6 and 7 finds 6 and overwrites 5. The
  // pointer returned is good only until its line is reused.
  const int k = lineRow_[0] == keepRow ? 1 : 0;
  Stretch(frame.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(frameWidth_),
          colours, lines_[k].data());
  lineRow_[k] = row;
  return lines_[k].data();
}

void PictureScaler::Draw(const pc::Frame& frame, const std::array<uint32_t, 256>& colours,
                         RowBand rows, uint8_t* out, ptrdiff_t pitch) {
  if (frame.width != frameWidth_ || frame.height != frameHeight_ || columns_.empty() ||
      rows.first < 0 ||
      frame.pixels.size() < static_cast<size_t>(frameWidth_) * static_cast<size_t>(frameHeight_)) {
    return;
  }
  const int first = rows.first;
  const int end = std::min(rows.End(), static_cast<int>(rows_.size()));
  const size_t rowBytes = columns_.size() * sizeof(uint32_t);
  // The lines hold converted pixels, and the next call may bring another frame or palette, so
  // nothing is carried over between calls.
  lineRow_[0] = lineRow_[1] = -1;
  for (int y = first; y < end; ++y) {
    const Tap& tap = rows_[static_cast<size_t>(y)];
    uint8_t* row = out + static_cast<ptrdiff_t>(y - first) * pitch;
    auto* pixels = reinterpret_cast<uint32_t*>(row);
    if (tap.weight == 0) {
      // The first row drawn has no predecessor in this call: what lies before out may be stale or
      // outside the buffer.
      const Tap* above = y > first ? &rows_[static_cast<size_t>(y - 1)] : nullptr;
      if (above != nullptr && above->weight == 0 && above->first == tap.first) {
        std::memcpy(row, row - pitch, rowBytes);
      } else if (lineRow_[0] == tap.first || lineRow_[1] == tap.first) {
        std::memcpy(row, Line(frame, colours, tap.first, -1), rowBytes);
      } else {
        Stretch(
            frame.pixels.data() + static_cast<size_t>(tap.first) * static_cast<size_t>(frameWidth_),
            colours, pixels);
      }
      continue;
    }
    // Each call names the other's row as the one to keep; otherwise fetching b could overwrite the
    // line that a points to.
    const uint32_t* a = Line(frame, colours, tap.first, tap.second);
    const uint32_t* b = Line(frame, colours, tap.second, tap.first);
    for (size_t x = 0; x < columns_.size(); ++x) pixels[x] = Blend(a[x], b[x], tap.weight);
  }
}

}  // namespace host
