// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shots kept in memory, as the browser's module keeps them (shot_memory.cpp in place of the
// host's files): the same bytes a file would get, a name claimed once, free names numbered
// beside a taken one as on a disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "host/shot.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

pc::Frame TextFrame(std::string_view firstRow) {
  pc::Frame frame;
  frame.width = 720;
  frame.height = 400;
  frame.textMode = true;
  frame.textCols = 80;
  frame.textRows = 25;
  frame.chars.assign(80 * 25, ' ');
  std::copy(firstRow.begin(), firstRow.end(), frame.chars.begin());
  frame.pixels.assign(720 * 400, 7);
  frame.dac[7] = pc::DacEntry{42, 42, 42};
  return frame;
}

TEST(ShotMemory, AShotKeepsTheBytesThatItsFileWouldHold) {
  const pc::Frame frame = TextFrame("CREDITS");
  std::string error;
  ASSERT_TRUE(WriteShotFile(frame, "out/credits.txt", error)) << error;
  const std::vector<uint8_t>* text = StoredShot("out/credits.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text->begin(), text->end()), TextRows(frame));
  // A PNG reads back as the picture.
  ASSERT_TRUE(WriteShotFile(frame, "credits.png", error)) << error;
  const std::vector<uint8_t>* png = StoredShot("credits.png");
  ASSERT_NE(png, nullptr);
  test::TempDir dir;
  std::ofstream(dir / "c.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  test::PngContents contents;
  ASSERT_TRUE(test::ReadPng(dir / "c.png", contents, error)) << error;
  EXPECT_EQ(contents.width, 720u);
  EXPECT_EQ(contents.height, 400u);
  // A later shot of the name replaces it; one refused leaves nothing.
  ASSERT_TRUE(WriteShotFile(TextFrame("AGAIN"), "out/credits.txt", error)) << error;
  EXPECT_EQ(std::string(text->begin(), text->begin() + 5), "AGAIN");
  EXPECT_FALSE(WriteShotFile(frame, "credits.bmp", error));
  EXPECT_EQ(StoredShot("credits.bmp"), nullptr);
  EXPECT_EQ(StoredShot("never.png"), nullptr);
}

TEST(ShotMemory, NamesAreClaimedOnceAndFreeOnesNumberedBesideThem) {
  EXPECT_EQ(ClaimShotFile("f.png"), 0);
  EXPECT_EQ(ClaimShotFile("f.png"), EEXIST);
  RemoveShotFile("f.png");
  EXPECT_EQ(ClaimShotFile("f.png"), 0);
  struct Case {
    std::string wanted;
    std::vector<std::string> claimed;  // by claims one after another
  };
  const Case cases[] = {
      {"s.png", {"s.png", "s-1.png", "s-2.png"}},
      {"dir.v2/x.y.txt", {"dir.v2/x.y.txt", "dir.v2/x.y-1.txt"}},
      {"dir.v2/noext", {"dir.v2/noext", "dir.v2/noext-1"}},
  };
  for (const Case& c : cases) {
    for (const std::string& expected : c.claimed) {
      std::string error;
      EXPECT_EQ(ClaimFreeShotName(c.wanted, error), expected) << error;
    }
  }
}

}  // namespace
}  // namespace host
