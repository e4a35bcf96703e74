// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The framebuffer's picture: both scaling steps in one pass, checked against a plain
// floating-point model of the two steps (an intermediate image of the integer multiple, then a
// linear pass with pixel centres at halves), and bands of rows against the whole picture.
#include "host/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/frame_change.h"
#include "host/letterbox.h"

namespace host {
namespace {

// Four distinct bytes a colour, so a byte that blends wrongly or leaks into its neighbour shows.
std::array<uint32_t, 256> Colours() {
  std::array<uint32_t, 256> colours{};
  for (uint32_t i = 0; i < 256; ++i) {
    colours[i] = (i << 24) | ((255 - i) << 16) | (((i * 7) & 255) << 8) | ((i * 101 + 13) & 255);
  }
  return colours;
}

pc::Frame PatternFrame(int width, int height, uint32_t seed) {
  pc::Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * height);
  for (uint8_t& p : frame.pixels) {
    seed = seed * 1103515245u + 12345u;
    p = static_cast<uint8_t>(seed >> 24);
  }
  return frame;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture Draw(PictureScaler& scaler, const pc::Frame& frame, const Letterbox& box, RowBand rows,
             Picture picture = {}) {
  if (picture.pixels.empty()) {
    picture.width = box.width_px;
    picture.height = box.height_px;
    picture.pixels.assign(static_cast<size_t>(box.width_px) * box.height_px, 0xDEADBEEFu);
  }
  if (!scaler.PreparedFor(frame.width, frame.height, box)) {
    scaler.Prepare(frame.width, frame.height, box);
  }
  auto* out = reinterpret_cast<uint8_t*>(picture.pixels.data() +
                                         static_cast<size_t>(rows.first) * picture.width);
  scaler.Draw(frame, Colours(), rows, out, static_cast<ptrdiff_t>(picture.width) * 4);
  return picture;
}

// The two steps as written: the multiple's pixel under each output pixel's centre, blended
// linearly with its neighbour, in each axis; the multiple's pixel i is the frame's i / scale.
struct ModelTap {
  int first, second;
  double fraction;
};
ModelTap ModelAxis(int out, int outputSize, int frameSize, int scale) {
  const int multiple = frameSize * scale;
  double u = (out + 0.5) * multiple / outputSize - 0.5;
  u = std::clamp(u, 0.0, static_cast<double>(multiple - 1));
  const int left = static_cast<int>(std::floor(u));
  const int right = std::min(left + 1, multiple - 1);
  return {left / scale, right / scale, u - left};
}

int ModelChannel(const pc::Frame& frame, const Letterbox& box, int x, int y, int shift) {
  const ModelTap across = ModelAxis(x, box.width_px, frame.width, box.scaleX);
  const ModelTap down = ModelAxis(y, box.height_px, frame.height, box.scaleY);
  static const auto colours = Colours();
  auto channel = [&](int fx, int fy) {
    return static_cast<double>(
        (colours[frame.pixels[static_cast<size_t>(fy) * frame.width + fx]] >> shift) & 255);
  };
  auto row = [&](int fy) {
    return channel(across.first, fy) * (1 - across.fraction) +
           channel(across.second, fy) * across.fraction;
  };
  return static_cast<int>(
      std::lround(row(down.first) * (1 - down.fraction) + row(down.second) * down.fraction));
}

struct Case {
  const char* what;
  int frameW, frameH;
  pc::PixelAspect aspect;
  int winW, winH;
};

const Case kCases[] = {
    {"320x200 at 960x720: stretched down only", 320, 200, {5, 6}, 960, 720},
    {"320x240 at 960x720: a whole multiple", 320, 240, {1, 1}, 960, 720},
    {"text at 960x720: stretched both ways", 720, 400, {20, 27}, 960, 720},
    {"text at 640x480: shrunk across", 720, 400, {20, 27}, 640, 480},
    {"320x200 on a 1080p desktop", 320, 200, {5, 6}, 1920, 1080},
    {"320x240 in an odd window", 320, 240, {1, 1}, 645, 1001},
};

TEST(PictureScaler, GivesTheTwoStepsWithinRounding) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const pc::Frame frame = PatternFrame(c.frameW, c.frameH, 7);
    const Letterbox box = ComputeLetterbox(c.frameW, c.frameH, c.aspect, c.winW, c.winH);
    PictureScaler scaler;
    const Picture picture = Draw(scaler, frame, box, {0, box.height_px});
    int worst = 0;
    for (int y = 0; y < box.height_px; y += 3) {
      for (int x = 0; x < box.width_px; x += 5) {
        for (int shift = 0; shift < 32; shift += 8) {
          const int got = static_cast<int>((picture.At(x, y) >> shift) & 255);
          worst = std::max(worst, std::abs(got - ModelChannel(frame, box, x, y, shift)));
        }
      }
    }
    // Weights in 256ths, and two truncating passes.
    EXPECT_LE(worst, 2);
  }
}

TEST(PictureScaler, AtAWholeMultipleEachFramePixelIsASquareOfItsColour) {
  const pc::Frame frame = PatternFrame(320, 240, 3);
  const Letterbox box = ComputeLetterbox(320, 240, {1, 1}, 960, 720);
  PictureScaler scaler;
  const Picture picture = Draw(scaler, frame, box, {0, 720});
  const auto colours = Colours();
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 960; ++x) {
      ASSERT_EQ(picture.At(x, y), colours[frame.pixels[static_cast<size_t>(y / 3) * 320 + x / 3]])
          << x << "," << y;
    }
  }
}

// A band drawn alone is what the whole picture has in those rows, and the band that a change
// of frame rows names holds every picture row that the change alters.
TEST(PictureScaler, TheRowsOfAChangeAreThoseAWholeRedrawChanges) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Letterbox box = ComputeLetterbox(c.frameW, c.frameH, c.aspect, c.winW, c.winH);
    const pc::Frame before = PatternFrame(c.frameW, c.frameH, 11);
    // The credits' cursor: two scan lines of one cell change.
    for (const RowBand changed : {RowBand{13, 2}, RowBand{0, 1}, RowBand{c.frameH - 1, 1}}) {
      pc::Frame after = before;
      for (int y = changed.first; y < changed.End(); ++y) {
        for (int x = 9; x < 18; ++x) after.pixels[static_cast<size_t>(y) * c.frameW + x] ^= 0x55;
      }
      ASSERT_EQ(ChangedRows(before, after), changed);
      PictureScaler scaler;
      const Picture old = Draw(scaler, before, box, {0, box.height_px});
      const Picture whole = Draw(scaler, after, box, {0, box.height_px});
      const RowBand rows = scaler.PictureRowsOf(changed);
      ASSERT_FALSE(rows.Empty());
      const Picture band = Draw(scaler, after, box, rows, old);
      EXPECT_EQ(band.pixels, whole.pixels) << "band " << rows.first << "+" << rows.count;
      // Not much more than the changed rows' share of the picture is drawn again.
      EXPECT_LE(rows.count, (changed.count + 2) * box.height_px / c.frameH + 2);
    }
  }
}

TEST(ChangedRows, NamesTheBandThatDiffers) {
  const pc::Frame a = PatternFrame(320, 200, 5);
  EXPECT_TRUE(ChangedRows(a, a).Empty());

  pc::Frame b = a;
  b.pixels[50 * 320 + 7] ^= 1;
  b.pixels[120 * 320 + 300] ^= 1;
  EXPECT_EQ(ChangedRows(a, b), (RowBand{50, 71}));

  pc::Frame colour = a;  // a DAC entry may be anywhere on the picture
  colour.dac[200].g = 9;
  EXPECT_EQ(ChangedRows(a, colour), (RowBand{0, 200}));

  const pc::Frame text = PatternFrame(720, 400, 5);  // a mode change
  EXPECT_EQ(ChangedRows(a, text), (RowBand{0, 400}));
  EXPECT_EQ(ChangedRows(pc::Frame{}, a), (RowBand{0, 200}));
}

}  // namespace
}  // namespace host
