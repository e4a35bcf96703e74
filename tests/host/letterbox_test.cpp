// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/letterbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace host {
namespace {

// Fits an emulated frame into a window and checks the result, first against worked rows and then
// by rules over a grid of window sizes. The three pixel aspects turn their frames into 4:3
// pictures: 320 x 5 to 200 x 6 is 1600 to 1200. ComputeLetterbox returns the picture's place in
// the window together with whole-number scales and the size of the intermediate image they give.
constexpr pc::PixelAspect kMode13{5, 6};  // 320x200 on a 4:3 monitor
constexpr pc::PixelAspect kSquare{1, 1};  // 320x240
constexpr pc::PixelAspect kText{20, 27};  // 720x400

struct Case {
  const char* what;
  int frameW, frameH;
  pc::PixelAspect aspect;
  int winW, winH;
  Letterbox want;  // x, y, w, h, scaleX, scaleY, intermediate w, h
};

// In the 1080p row for 320x200 the height limits the picture: 1080 x 4/3 = 1440 wide, with (1920 -
// 1440) / 2 = 240 on the left. 1440 / 320 is 4.5 and 1080 / 200 is 5.4, so the scales are 4 and 5
// and the intermediate is 1280x1000.
const Case kCases[] = {
    {"320x200 at scale 2", 320, 200, kMode13, 640, 480, {0, 0, 640, 480, 2, 2, 640, 400}},
    {"320x240 at scale 2", 320, 240, kSquare, 640, 480, {0, 0, 640, 480, 2, 2, 640, 480}},
    {"text at scale 2 is shrunk across",
     720,
     400,
     kText,
     640,
     480,
     {0, 0, 640, 480, 1, 1, 720, 400}},
    {"320x200 at scale 3", 320, 200, kMode13, 960, 720, {0, 0, 960, 720, 3, 3, 960, 600}},
    {"320x240 at scale 3 needs no linear pass",
     320,
     240,
     kSquare,
     960,
     720,
     {0, 0, 960, 720, 3, 3, 960, 720}},
    {"320x200 on a 1080p desktop",
     320,
     200,
     kMode13,
     1920,
     1080,
     {240, 0, 1440, 1080, 4, 5, 1280, 1000}},
    {"320x240 on a 1080p desktop",
     320,
     240,
     kSquare,
     1920,
     1080,
     {240, 0, 1440, 1080, 4, 4, 1280, 960}},
    {"text on a 1080p desktop", 720, 400, kText, 1920, 1080, {240, 0, 1440, 1080, 2, 2, 1440, 800}},
    {"odd wide window", 320, 200, kMode13, 1001, 333, {278, 0, 444, 333, 1, 1, 320, 200}},
    {"odd tall window", 320, 240, kSquare, 645, 1001, {0, 258, 645, 484, 2, 2, 640, 480}},
    {"tiny window", 320, 200, kMode13, 100, 50, {16, 0, 67, 50, 1, 1, 320, 200}},
    {"one pixel", 320, 200, kMode13, 1, 1, {0, 0, 1, 1, 1, 1, 320, 200}},
    // A 640x480 window on a desktop at twice the density has 1280x960 physical pixels.
    {"HiDPI 320x200", 320, 200, kMode13, 1280, 960, {0, 0, 1280, 960, 4, 4, 1280, 800}},
    {"HiDPI 320x240", 320, 240, kSquare, 1280, 960, {0, 0, 1280, 960, 4, 4, 1280, 960}},
    {"HiDPI text", 720, 400, kText, 1280, 960, {0, 0, 1280, 960, 1, 2, 720, 800}},
};

TEST(Letterbox, Table) {
  for (const Case& c : kCases) {
    EXPECT_EQ(ComputeLetterbox(c.frameW, c.frameH, c.aspect, c.winW, c.winH), c.want) << c.what;
  }
}

// Zero and negative window sides, an empty frame and a pixel aspect of 0 must all give a picture
// without area.
TEST(Letterbox, NoAreaGivesAnEmptyPicture) {
  EXPECT_EQ(ComputeLetterbox(320, 200, kMode13, 0, 480).width_px, 0);
  EXPECT_EQ(ComputeLetterbox(320, 200, kMode13, 640, -1).height_px, 0);
  EXPECT_EQ(ComputeLetterbox(0, 200, kMode13, 640, 480).width_px, 0);
  EXPECT_EQ(ComputeLetterbox(320, 200, pc::PixelAspect{0, 1}, 640, 480).width_px, 0);
}

// Every window size: the picture is 4:3 to within rounding, centred, inside the window and
// touching two opposite edges; the intermediate is the largest integer multiple that fits.
TEST(Letterbox, PropertiesOverManySizes) {
  struct Mode {
    int w, h;
    pc::PixelAspect aspect;
  };
  for (const Mode m : {Mode{320, 200, kMode13}, Mode{320, 240, kSquare}, Mode{720, 400, kText}}) {
    // Odd steps bring in odd sizes, and the small windows give pictures smaller than the frame.
    for (int winW = 50; winW <= 2600; winW += 37) {
      for (int winH = 40; winH <= 1700; winH += 29) {
        const Letterbox b = ComputeLetterbox(m.w, m.h, m.aspect, winW, winH);
        SCOPED_TRACE(testing::Message() << m.w << "x" << m.h << " in " << winW << "x" << winH);
        ASSERT_GE(b.x_px, 0);
        ASSERT_GE(b.y_px, 0);
        ASSERT_LE(b.x_px + b.width_px, winW);
        ASSERT_LE(b.y_px + b.height_px, winH);
        ASSERT_TRUE(b.width_px == winW || b.height_px == winH);
        // The two margins may differ by the one pixel that cannot be halved: in the 100x50 window
        // they are 16 and 17.
        ASSERT_LE(std::abs((winW - b.width_px - b.x_px) - b.x_px), 1);
        ASSERT_LE(std::abs((winH - b.height_px - b.y_px) - b.y_px), 1);
        // Rounding a side to whole pixels costs up to half a pixel, or 2 after the factor 4. For
        // 67x50 the difference is 201 - 200 = 1.
        ASSERT_LE(std::abs(b.width_px * 3 - b.height_px * 4), 2);

        ASSERT_GE(b.scaleX, 1);
        ASSERT_GE(b.scaleY, 1);
        ASSERT_EQ(b.intermediateWidth_px, m.w * b.scaleX);
        ASSERT_EQ(b.intermediateHeight_px, m.h * b.scaleY);
        // Scales do not go below 1, so for a picture narrower than the frame the intermediate is
        // the wider one and these limits do not apply.
        if (b.width_px >= m.w) {
          ASSERT_LE(b.intermediateWidth_px, b.width_px);
          ASSERT_GT(b.intermediateWidth_px + m.w, b.width_px);
        }
        if (b.height_px >= m.h) {
          ASSERT_LE(b.intermediateHeight_px, b.height_px);
          ASSERT_GT(b.intermediateHeight_px + m.h, b.height_px);
        }
      }
    }
  }
}

}  // namespace
}  // namespace host
