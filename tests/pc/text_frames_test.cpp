// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The text screens' frames as a user of the run contract shoots them: the real zvkcover,
// headless, its credits reached by a key on the cover, a PNG shot at each of 16 frames.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinaryDir = ZV_BINARY_DIR;

// Whether the shots differ only inside the text cell (col, row) of the 9x16 grid.
bool DifferOnlyInCell(const test::PngContents& a, const test::PngContents& b, int col, int row) {
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      const bool inCell = static_cast<int>(x) / 9 == col && static_cast<int>(y) / 16 == row;
      for (int c = 0; c < 3; ++c) {
        const size_t i = y * a.rowBytes + 3 * x + static_cast<size_t>(c);
        if (!inCell && a.pixels[i] != b.pixels[i]) return false;
      }
    }
  }
  return true;
}

// The cell's scan line is the light grey of colour 7 in all nine dots.
bool LineIsGrey(const test::PngContents& png, int col, int row, int line) {
  const size_t y = static_cast<size_t>(row * 16 + line);
  for (int x = col * 9; x < col * 9 + 9; ++x) {
    const uint8_t* px = &png.pixels[y * png.rowBytes + 3 * static_cast<size_t>(x)];
    if (px[0] != 0xAA || px[1] != 0xAA || px[2] != 0xAA) return false;
  }
  return true;
}

TEST(TextFrames, TheCreditsCursorBlinksAtTheStartOfRow18AndNothingElseChanges) {
  if (!fs::exists(kBinaryDir / "zvkcover")) GTEST_SKIP() << "zvkcover is not built";
  test::TempDir scratch;
  std::string script = "space";
  for (int frame = 0; frame < 16; ++frame) {
    script += ",shot:" + (scratch / ("f" + std::to_string(frame) + ".png")).string();
    script += ",wait:0.01";  // one frame at 100 frames a second
  }
  test::ProcessLaunch launch;
  launch.argv = {
      (kBinaryDir / "zvkcover").string(), "--headless", "--fps", "100", "--script", script, "5"};
  launch.workingDir = kBinaryDir;
  launch.discardOut = true;
  const test::ProcessResult result = test::Run(launch);
  ASSERT_EQ(result.Status(), 255) << result.err;  // the script used up, as on Ctrl-Break

  std::vector<test::PngContents> shots(16);
  for (int frame = 0; frame < 16; ++frame) {
    std::string error;
    ASSERT_TRUE(test::ReadPng(scratch / ("f" + std::to_string(frame) + ".png"),
                              shots[static_cast<size_t>(frame)], error))
        << error;
    ASSERT_EQ(shots[static_cast<size_t>(frame)].colourType, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(shots[static_cast<size_t>(frame)].width, 720u);
  }
  // Row 18, column 1 is the cell (0, 17).
  int withCursor = 0;
  for (int frame = 0; frame < 16; ++frame) {
    const test::PngContents& shot = shots[static_cast<size_t>(frame)];
    EXPECT_TRUE(DifferOnlyInCell(shot, shots[0], 0, 17)) << frame;
    const bool underline = LineIsGrey(shot, 0, 17, 13) && LineIsGrey(shot, 0, 17, 14);
    if (underline) ++withCursor;
    // The cursor's neighbours stay as they are: the cell holds a blank otherwise.
    EXPECT_FALSE(LineIsGrey(shot, 0, 17, 12)) << frame;
    EXPECT_FALSE(LineIsGrey(shot, 0, 17, 15)) << frame;
    if (!underline) {
      EXPECT_FALSE(LineIsGrey(shot, 0, 17, 13)) << frame;
      EXPECT_FALSE(LineIsGrey(shot, 0, 17, 14)) << frame;
    }
  }
  EXPECT_EQ(withCursor, 8);
  // Eight in a row, then eight without: the phase changes once or twice over 16 frames.
  int changes = 0;
  for (int frame = 1; frame < 16; ++frame) {
    if (LineIsGrey(shots[static_cast<size_t>(frame)], 0, 17, 13) !=
        LineIsGrey(shots[static_cast<size_t>(frame - 1)], 0, 17, 13)) {
      ++changes;
    }
  }
  EXPECT_GE(changes, 1);
  EXPECT_LE(changes, 2);
}

}  // namespace
