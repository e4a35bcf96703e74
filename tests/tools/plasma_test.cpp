// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// PLASPIC.DAT as the build writes it: the generator's output for the shipped settings, within
// the ramp's indices, smooth, stored column by column, and the same bytes on every machine.
#include "tools/plasma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kShippedPicture = std::string(ZV_BINARY_DIR) + "/PLASPIC.DAT";
const std::string kShippedSettings = std::string(ZV_SOURCE_DIR) + "/data/plasma.txt";

using test::ReadFile;
using test::ReadFileBytes;

uint8_t At(const std::vector<uint8_t>& picture, int x, int y) {
  return picture.at(static_cast<size_t>(x * 240 + y));
}

std::vector<uint8_t> Generate(const std::string& settingsText) {
  plasma::ParseError error;
  const auto settings = plasma::ParseSettings(settingsText, error);
  EXPECT_TRUE(settings) << error.line << ": " << error.message;
  return settings ? plasma::GeneratePicture(*settings) : std::vector<uint8_t>{};
}

// Guards against a stale build: the file beside the executables is what the generator makes of
// the settings as they are now. Both sides come from the generator, so a fault of it shows in
// the hash below and in the tests of the generator that follow, not here.
TEST(ShippedPicture, BuiltFileIsUpToDateWithTheSettings) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedPicture);
  ASSERT_EQ(file.size(), 76800u);
  EXPECT_EQ(Generate(ReadFile(kShippedSettings)), file);
}

// FNV-1a of the shipped picture. The generator uses integer arithmetic only, so any compiler on
// any machine gives these bytes; change the constant when the settings change on purpose.
TEST(ShippedPicture, IsTheSameOnEveryMachine) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedPicture);
  uint64_t hash = 14695981039346656037u;
  for (uint8_t b : file) hash = (hash ^ b) * 1099511628211u;
  EXPECT_EQ(hash, 0xa13606b916d74c16u) << std::hex << hash;
}

TEST(ShippedPicture, UsesTheWholeRampAndNothingBelowIt) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedPicture);
  ASSERT_EQ(file.size(), 76800u);
  const auto [lo, hi] = std::minmax_element(file.begin(), file.end());
  EXPECT_GE(*lo, 32);
  EXPECT_LE(*lo, 40);
  EXPECT_GE(*hi, 247);
}

TEST(ShippedPicture, IsSmooth) {
  const std::vector<uint8_t> file = ReadFileBytes(kShippedPicture);
  ASSERT_EQ(file.size(), 76800u);
  int steepest = 0;
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 240; ++y) {
      if (x > 0) steepest = std::max(steepest, std::abs(At(file, x, y) - At(file, x - 1, y)));
      if (y > 0) steepest = std::max(steepest, std::abs(At(file, x, y) - At(file, x, y - 1)));
    }
  }
  EXPECT_LE(steepest, 8);
}

TEST(Plasma, StoresThePictureColumnByColumn) {
  // A wave along x alone: every column is one colour, and the columns differ.
  const std::vector<uint8_t> picture = Generate("wave 1 0 0 1\n");
  ASSERT_EQ(picture.size(), 76800u);
  for (int x = 0; x < 320; ++x) {
    for (int y = 1; y < 240; ++y) ASSERT_EQ(At(picture, x, y), At(picture, x, 0)) << x << "," << y;
  }
  // sin rises from the middle of the ramp at x = 0 to its top a quarter of the way across.
  EXPECT_EQ(At(picture, 0, 0), 32 + 112);
  EXPECT_EQ(At(picture, 80, 0), 255);
  EXPECT_EQ(At(picture, 240, 0), 32);
}

TEST(Plasma, BandsFoldBackAtTheEndsOfTheRamp) {
  const std::vector<uint8_t> picture = Generate("wave 1 0 0 1\nbands 2\n");
  ASSERT_EQ(picture.size(), 76800u);
  EXPECT_EQ(At(picture, 0, 0), 255);   // half-way along twice the ramp: its top
  EXPECT_EQ(At(picture, 80, 0), 32);   // the whole way: folded back to the bottom
  EXPECT_EQ(At(picture, 240, 0), 32);  // the bottom
}

TEST(Plasma, SineTableIsExactAtTheQuarters) {
  EXPECT_EQ(plasma::detail::Sine(0), 0);
  EXPECT_EQ(plasma::detail::Sine(1u << 30), 16384);
  EXPECT_EQ(plasma::detail::Sine(1u << 31), 0);
  EXPECT_EQ(plasma::detail::Sine(3u << 30), -16384);
  // sin 30 degrees is a half: 8192, within the table's rounding.
  EXPECT_NEAR(static_cast<double>(plasma::detail::Sine(0x15555555u)), 8192.0, 1.0);
  const auto& table = plasma::detail::SineTable();
  for (int i = 1; i <= 1024; ++i) EXPECT_GE(table[i], table[i - 1]) << i;
  for (int i = 0; i <= 2048; ++i) EXPECT_EQ(table[4096 - i], -table[i]) << i;
}

struct BadSettingsCase {
  const char* name;
  const char* text;
  int line;
  const char* message;
};

const BadSettingsCase kBadSettings[] = {
    {"UnknownWord", "wave 1 1 0 1\nswirl 1 2\n", 2, "unknown setting \"swirl\""},
    {"TooFewNumbers", "; waves\nwave 1 1 0\n", 2, "wave takes 4 numbers, found 3"},
    {"RingTooMany", "ring 1 2 3 4 5 6\n", 1, "ring takes 5 numbers, found 6"},
    {"NotANumber", "wave 1 x 0 1\n", 1, "bad number"},
    {"FourDecimals", "wave 1.2345 1 0 1\n", 1, "bad number"},
    {"FrequencyTooHigh", "wave 101 1 0 1\n", 1, "bad number"},
    {"NoAmplitude", "wave 1 1 0 0\n", 1, "amplitude must be positive"},
    {"BandsNotWhole", "wave 1 1 0 1\nbands 1.5\n", 2, "bands takes one whole number"},
    {"BandsTwice", "wave 1 1 0 1\nbands 2\nbands 3\n", 3, "bands given twice"},
    {"NoTerms", "; nothing\nbands 2\n", 0, "no wave or ring terms"},
};

TEST(Plasma, ReportsTheFaultsOfSettingsWithTheirLine) {
  for (const BadSettingsCase& c : kBadSettings) {
    SCOPED_TRACE(c.name);
    plasma::ParseError error;
    EXPECT_FALSE(plasma::ParseSettings(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}

TEST(Plasma, ToolNamesTheLineOfAFaultAndWritesNothing) {
  const test::TempDir dir;
  const std::string settings = (dir / "plasma.txt").string();
  std::ofstream(settings) << "wave 1 1 0 1\nwave 1 1 zero 1\n";
  const std::string out = (dir / "PLASPIC.DAT").string();

  test::ProcessLaunch launch;
  launch.argv = {ZV_MAKE_PLASPIC, settings, out};
  const test::ProcessResult run = test::Run(launch);
  EXPECT_EQ(run.Status(), 1);
  EXPECT_NE(run.err.find(settings + ":2: bad number"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
