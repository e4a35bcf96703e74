// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The real zvkcover executable, run headless through scripts as a user of the run contract
// would: stdin from /dev/null, the build directory (where the data files are) as the current
// directory, shots into a scratch directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "pc/scanout.h"
#include "pc/video_bios.h"
#include "tests/cover/cover_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinaryDir = ZV_BINARY_DIR;

using ::test::ReadFile;
using ::test::ReadFileBytes;

class CoverProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBinaryDir / "zvkcover")) GTEST_SKIP() << "zvkcover is not built";
  }

  // Runs exe in dir with the arguments, standard output to /dev/null; the exit status, standard
  // error kept in stderr_.
  int Run(const fs::path& exe, const fs::path& dir, const std::vector<std::string>& args) {
    ::test::ProcessLaunch launch;
    launch.argv = {exe.string()};
    launch.argv.insert(launch.argv.end(), args.begin(), args.end());
    launch.workingDir = dir;
    launch.discardOut = true;
    const ::test::ProcessResult result = ::test::Run(launch);
    stderr_ = result.err;
    return result.Status();
  }

  ::test::TempDir scratch_;
  std::string stderr_;
};

// The first frame's picture as it must be, built from the data files by the rules of the
// picture, the panels and the lettering, independently of the program's own drawing code.
class ExpectedCover {
 public:
  ExpectedCover(const std::vector<uint8_t>& picture, std::vector<uint8_t> font)
      : font_(std::move(font)), pixels_(320 * 240) {
    for (int x = 0; x < 320; ++x) {
      for (int y = 0; y < 240; ++y) Set(x, y, picture[static_cast<size_t>(x * 240 + y)]);
    }
  }
  void Fill(int left, int top, int right, int bottom, uint8_t colour) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Set(x, y, colour);
    }
  }
  void Text(int scale, int x, int y, std::string_view text, uint8_t colour, uint8_t shadow) {
    Plain(scale, x - 1, y + 1, text, shadow);
    Plain(scale, x, y, text, colour);
  }
  void Centred(int scale, int y, std::string_view text, uint8_t colour, uint8_t shadow) {
    const int width = 4 * scale * static_cast<int>(text.size());
    Plain(scale, 158 - width, y + 1, text, shadow);
    Plain(scale, 159 - width, y, text, colour);
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  void Set(int x, int y, uint8_t colour) {
    if (x >= 0 && x < 320 && y >= 0 && y < 240) pixels_[static_cast<size_t>(y * 320 + x)] = colour;
  }
  void Plain(int scale, int x, int y, std::string_view text, uint8_t colour) {
    for (char ch : text) {
      int code = static_cast<uint8_t>(ch);
      if (code >= 'a' && code <= 'z') code -= 32;
      if (code >= 33 && code <= 126) {
        for (int row = 0; row < 7 * scale; ++row) {
          const uint8_t bits = font_[static_cast<size_t>((row / scale) * 94 + code - 33)];
          for (int col = 0; col < 7 * scale; ++col) {
            if (bits & (0x80 >> (col / scale))) Set(x + col, y - 7 * scale + 1 + row, colour);
          }
        }
      }
      x += 8 * scale;
    }
  }

  std::vector<uint8_t> font_;
  std::vector<uint8_t> pixels_;
};

// The first frame for a time-out: the prompt the lower panel ends with, and the count that the
// first frame puts in place of the prompt's "000" (none when the time-out is 0).
struct FirstFrameCase {
  const char* timeout;
  const char* prompt;
  const char* count;
};

TEST_F(CoverProgram, FirstFrameShowsPictureFramesAndLettering) {
  const FirstFrameCase cases[] = {
      {"3", "HIT A KEY TO CONTINUE OR WAIT 000", "003"},
      {"0", "HIT A KEY TO CONTINUE", nullptr},
  };
  for (const FirstFrameCase& c : cases) {
    SCOPED_TRACE(std::string("time-out ") + c.timeout);
    const fs::path shot = scratch_ / (std::string("first-") + c.timeout + ".png");
    EXPECT_EQ(Run(kBinaryDir / "zvkcover", kBinaryDir,
                  {"--headless", "--script", "shot:" + shot.string(), c.timeout, "MAY"}),
              255);  // the script is used up at the second frame
    ::test::PngContents png;
    std::string error;
    ASSERT_TRUE(::test::ReadIndexedPng(shot, png, error)) << error;
    ASSERT_EQ(png.width, 320u);
    ASSERT_EQ(png.height, 240u);

    ExpectedCover expected(ReadFileBytes(kBinaryDir / "PLASPIC.DAT"),
                           ReadFileBytes(kBinaryDir / "FONT7X7.DAT"));
    expected.Fill(9, 9, 146, 81, 0);
    expected.Fill(10, 10, 145, 80, 1);
    expected.Fill(19, 199, 301, 236, 0);
    expected.Fill(20, 200, 300, 235, 1);
    expected.Text(4, 15, 40, "ZORB", 127, 0);
    expected.Text(4, 15, 75, "VELK", 63, 0);
    expected.Text(1, 234, 25, "ISSUE # 1", 15, 0);
    expected.Text(1, 306 - 8 * 8, 15, "MAY 1994", 15, 0);
    expected.Centred(1, 210, "AN ELECTRONIC MAGAZINE PUBLISHED", 15, 0);
    expected.Centred(1, 220, "BY COPPER LANTERN STUDIOS", 15, 0);
    expected.Centred(1, 230, c.prompt, 15, 0);
    if (c.count != nullptr) {
      // The first frame put the time-out in place of the prompt's "000".
      expected.Fill(262, 224, 292, 232, 1);
      expected.Text(1, 268, 230, c.count, 15, 0);
    }

    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const size_t i = static_cast<size_t>(y * 320 + x);
        if (png.pixels[i] != expected.Pixels()[i] && wrong++ < 10) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{png.pixels[i]} << ", not "
                        << int{expected.Pixels()[i]};
        }
      }
    }
    EXPECT_EQ(wrong, 0);

    // The palette of the first frame: the text mode's colours below 32, the ramp at offset 1.
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      pc::DacEntry dac = pc::TextModeDefaultPalette()[static_cast<size_t>(i)];
      if (i >= 32) {
        const int v = i + 1;
        dac = {static_cast<uint8_t>(v / 2 & 63), static_cast<uint8_t>(v & 63),
               static_cast<uint8_t>(v / 4 & 63)};
      }
      const std::array<uint8_t, 3> wide{pc::Widen6(dac.r), pc::Widen6(dac.g), pc::Widen6(dac.b)};
      ASSERT_EQ(png.palette[static_cast<size_t>(i)], wide) << "entry " << i;
    }
  }
}

// The ramp moves on by one entry a frame, and a frame is an idle point, which headless is
// 1/fps seconds of the simulated clock: after one second the ramp is fps entries further on.
TEST_F(CoverProgram, FpsSetsTheFramesInASecond) {
  for (const int fps : {35, 140}) {
    SCOPED_TRACE(fps);
    const fs::path shot = scratch_ / ("fps-" + std::to_string(fps) + ".png");
    EXPECT_EQ(Run(kBinaryDir / "zvkcover", kBinaryDir,
                  {"--headless", "--fps", std::to_string(fps), "--script",
                   "wait:1,shot:" + shot.string(), "0"}),
              255);
    ::test::PngContents png;
    std::string error;
    ASSERT_TRUE(::test::ReadIndexedPng(shot, png, error)) << error;
    ASSERT_EQ(png.palette.size(), 256u);
    // Entry 32 of the ramp at offset k is (v / 2, v, v / 4) with v = 32 + k, each six bits.
    const int v = 32 + 1 + fps;
    const std::array<uint8_t, 3> wide{pc::Widen6(static_cast<uint8_t>(v / 2 & 63)),
                                      pc::Widen6(static_cast<uint8_t>(v & 63)),
                                      pc::Widen6(static_cast<uint8_t>(v / 4 & 63))};
    EXPECT_EQ(png.palette[32], wide);
  }
}

// The 25 rows of a text screen as a .txt shot holds them.
std::string Screen(const std::vector<std::string>& rows) {
  std::string text;
  for (size_t row = 0; row < 25; ++row) text += (row < rows.size() ? rows[row] : "") + "\n";
  return text;
}

TEST_F(CoverProgram, CreditsScreenAsText) {
  const fs::path shot = scratch_ / "credits.txt";
  EXPECT_EQ(Run(kBinaryDir / "zvkcover", kBinaryDir,
                {"--headless", "--script", "space,shot:" + shot.string() + ",esc", "5"}),
            0);
  const std::vector<std::string> rows(cover::test::kCreditsScreen.begin(),
                                      cover::test::kCreditsScreen.end());
  EXPECT_EQ(ReadFile(shot), Screen(rows));
}

TEST_F(CoverProgram, MissingPictureScreenAndExitCode) {
  // Only the program and its font: the picture is found neither here nor beside it.
  fs::copy_file(kBinaryDir / "zvkcover", scratch_ / "zvkcover");
  fs::copy_file(kBinaryDir / "FONT7X7.DAT", scratch_ / "FONT7X7.DAT");
  const fs::path shot = scratch_ / "halt.txt";
  EXPECT_EQ(Run(scratch_ / "zvkcover", scratch_.path(),
                {"--headless", "--script", "shot:halt.txt,enter"}),
            2);
  EXPECT_EQ(ReadFile(shot),
            Screen({"File PLASPIC.DAT must be in the same directory as ZVKCOVER.EXE.",
                    "Program halted. Hit <CR> to continue."}));
  // Then the host's note of where it looked: here, beside the program, and on, in one line.
  const std::string here = fs::canonical(scratch_.path()).string();
  const std::string stop =
      "zvkcover: File PLASPIC.DAT must be in the same directory as ZVKCOVER.EXE.\n"
      "zvkcover: Program halted. Hit <CR> to continue.\n"
      "zvkcover: looked for PLASPIC.DAT (in any letter case) in " +
      here + " (the current directory), " + here + ", ";
  EXPECT_EQ(stderr_.substr(0, stop.size()), stop);
  EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 3);
}

TEST_F(CoverProgram, MissingFontExitCodeAndMessage) {
  fs::copy_file(kBinaryDir / "zvkcover", scratch_ / "zvkcover");
  EXPECT_EQ(
      Run(scratch_ / "zvkcover", scratch_.path(), {"--headless", "--script", "shot:font.txt"}), 2);
  const std::string here = fs::canonical(scratch_.path()).string();
  const std::string stop =
      "zvkcover: Error: Font file FONT7X7.DAT not found.\n"
      "zvkcover: looked for FONT7X7.DAT (in any letter case) in " +
      here + " (the current directory), " + here + ", ";
  EXPECT_EQ(stderr_.substr(0, stop.size()), stop);
  EXPECT_EQ(std::count(stderr_.begin(), stderr_.end(), '\n'), 2);
  // The program ended before its first idle point, so no shot was taken.
  EXPECT_FALSE(fs::exists(scratch_ / "font.txt"));
}

// A recorded run over midnight, through the countdown and the blinking cursor of the credits,
// replays to the same shots and exit code, and recorded again it makes the same file.
TEST_F(CoverProgram, ARecordedRunReplaysExactly) {
  const fs::path live = scratch_ / "live";
  const fs::path replay = scratch_ / "replay";
  fs::create_directories(live);
  fs::create_directories(replay);
  const std::vector<std::string> shots = {"cover.png", "credits-a.png", "credits-b.png"};
  const std::string script =
      "wait:1.3,shot:cover.png,space,wait:0.4,shot:credits-a.png,frames:9,"
      "shot:credits-b.png,char:q";
  EXPECT_EQ(Run(kBinaryDir / "zvkcover", live,
                {"--headless", "--record", "../c.rec", "--clock", "23:59:59", "--script", script,
                 "--", "3", "MIDNIGHT"}),
            0)
      << stderr_;
  EXPECT_EQ(Run(kBinaryDir / "zvkcover", replay,
                {"--headless", "--replay", "../c.rec", "--record", "../again.rec"}),
            0)
      << stderr_;
  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    ASSERT_FALSE(ReadFileBytes(live / shot).empty());
    EXPECT_EQ(ReadFileBytes(replay / shot), ReadFileBytes(live / shot));
  }
  EXPECT_NE(ReadFileBytes(live / "credits-a.png"), ReadFileBytes(live / "credits-b.png"))
      << "the cursor blinks between the two";
  const std::string recording = ReadFile(scratch_ / "c.rec");
  EXPECT_NE(recording.find("\n--clock 23:59:59.00\n--fps 70\n-- 3 MIDNIGHT\n"), std::string::npos)
      << recording;
  EXPECT_NE(recording.find("\ntime:00:00:00.00\n"), std::string::npos) << recording;
  EXPECT_EQ(ReadFile(scratch_ / "again.rec"), recording);
}

}  // namespace
