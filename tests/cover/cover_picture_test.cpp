// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover picture reader against files of every length that matters, a read-only file, and
// the failures the file layer can be told to produce.
#include "cover/cover_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/dos_seams.h"
#include "pc/scanout.h"
#include "tests/cover/graphics/display_fixture.h"
#include "tests/support/program_end.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

using ::test::NonZeroPlaneBytes;
using ::test::PlanePixel;

constexpr int kColumns = 320;
constexpr int kRows = 240;
constexpr size_t kPictureSize = kColumns * kRows;

// A different colour at every pixel of a column and every column of a row, values 1 to 255:
// the low values show that bytes below the ramp are plotted like any other.
uint8_t PatternByte(int x, int y) {
  return static_cast<uint8_t>((x * 7 + y * 13) % 255 + 1);
}

std::vector<uint8_t> Picture(size_t size) {
  std::vector<uint8_t> bytes(size, 0xEE);
  for (size_t i = 0; i < size && i < kPictureSize; ++i) {
    bytes[i] = PatternByte(static_cast<int>(i / kRows), static_cast<int>(i % kRows));
  }
  return bytes;
}

// Each test runs in an empty current directory of its own, where DOS looks files up first.
class CoverPictureTest : public cover::test::DisplayTest {
 protected:
  void SetUp() override {
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    modeX.EnterModeX();
  }
  void TearDown() override { std::filesystem::current_path(previousDir_); }

  static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // Runs the reader; the exit code when it stopped the program, -1 when it returned.
  int Load(uint16_t& result) {
    return ::test::ExitCodeOf([&] { result = cover::LoadCoverPicture(machine, modeX); });
  }

  // Columns 0 .. drawn - 1 show the pattern; nothing else of display memory was touched.
  void ExpectColumnsDrawn(int drawn) {
    int wrong = 0;
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        if (PlanePixel(vga, x, y) != (x < drawn ? PatternByte(x, y) : 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from " << drawn << " drawn columns";
    EXPECT_EQ(NonZeroPlaneBytes(vga), drawn * kRows);
  }

 private:
  ::test::TempDir dir_;
  std::filesystem::path previousDir_;
};

struct LengthCase {
  const char* name;
  size_t size;
  int exitCode;  // -1: the reader returns success
  int columnsDrawn;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
  *os << c.name;
}

const LengthCase kLengths[] = {
    {"Exact", kPictureSize, -1, 320},
    {"LongerIgnoresTheRest", kPictureSize + 1000, -1, 320},
    {"OneByteShort", kPictureSize - 1, 100, 319},
    {"HalfAColumn", 120, 100, 0},
    {"Empty", 0, 100, 0},
};

class PictureLengthTest : public CoverPictureTest,
                          public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PictureLengthTest, DrawsTheWholeColumnsItCouldRead) {
  const LengthCase& c = GetParam();
  pc::DosSeams(machine.dos()).AddMemoryFile("PLASPIC.DAT", Picture(c.size));
  uint16_t result = 0xFFFF;
  EXPECT_EQ(Load(result), c.exitCode);
  if (c.exitCode < 0) {
    EXPECT_EQ(result, 0);
  }
  ExpectColumnsDrawn(c.columnsDrawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureLengthTest, ::testing::ValuesIn(kLengths),
                         [](const auto& param) { return std::string(param.param.name); });

// The shipped file, found in the build tree after the (empty) current directory, is the screen:
// byte 240x + y of the file is the displayed pixel (x, y).
TEST_F(CoverPictureTest, ShippedPictureFillsTheScreen) {
  const std::vector<uint8_t> file =
      ::test::ReadFileBytes(std::string(ZV_BINARY_DIR) + "/PLASPIC.DAT");
  ASSERT_EQ(file.size(), kPictureSize);
  pc::DosSeams(machine.dos()).SetSearchDirs({ZV_BINARY_DIR});

  uint16_t result = 0xFFFF;
  EXPECT_EQ(Load(result), -1);
  EXPECT_EQ(result, 0);
  pc::Frame frame;
  pc::Scanout(vga, frame);
  ASSERT_EQ(frame.width, kColumns);
  ASSERT_EQ(frame.height, kRows);
  int wrong = 0;
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (frame.pixels[static_cast<size_t>(y * kColumns + x)] !=
          file[static_cast<size_t>(x * kRows + y)]) {
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(CoverPictureTest, MissingFileIsReportedWithNothingDrawn) {
  uint16_t result = 0;
  EXPECT_EQ(Load(result), -1);
  EXPECT_EQ(result, pc::doserr::kFileNotFound);
  EXPECT_EQ(NonZeroPlaneBytes(vga), 0);
}

// An installed copy is usually not writable by the person who runs the program.
TEST_F(CoverPictureTest, ReadOnlyFileReadsLikeAnyOther) {
  WriteFile("PLASPIC.DAT", Picture(kPictureSize));
  std::filesystem::permissions("PLASPIC.DAT", std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);

  // Asking for write access as well would be refused.
  uint16_t handle = 0;
  EXPECT_EQ(machine.dos().Open("PLASPIC.DAT", pc::access::kReadWrite, handle),
            pc::doserr::kAccessDenied);

  uint16_t result = 0xFFFF;
  EXPECT_EQ(Load(result), -1);
  EXPECT_EQ(result, 0);
  ExpectColumnsDrawn(320);
}

struct FaultCase {
  const char* name;
  pc::DosFault fault;
  int exitCode;  // -1: the reader returns (the open's error, or success)
  uint16_t result;
  int columnsDrawn;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

const FaultCase kFaults[] = {
    {"OpenRefused", {pc::FileOp::kOpen, 1, pc::doserr::kTooManyOpenFiles}, -1, 4, 0},
    {"FirstReadFails", {pc::FileOp::kRead, 1, pc::doserr::kReadFault}, 30, 0, 0},
    {"ReadOfColumn199Fails", {pc::FileOp::kRead, 200, pc::doserr::kAccessDenied}, 5, 0, 199},
    {"LastReadFails", {pc::FileOp::kRead, 320, pc::doserr::kReadFault}, 30, 0, 319},
    // One read per column: a 321st read would fail, and there is none.
    {"NoReadAfterTheLastColumn", {pc::FileOp::kRead, 321, pc::doserr::kReadFault}, -1, 0, 320},
    {"CloseFails", {pc::FileOp::kClose, 1, pc::doserr::kInvalidHandle}, 6, 0, 320},
};

class PictureFaultTest : public CoverPictureTest,
                         public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PictureFaultTest, StopsWithTheDosErrorAsExitCode) {
  const FaultCase& c = GetParam();
  pc::DosSeams(machine.dos()).AddMemoryFile("PLASPIC.DAT", Picture(kPictureSize + 240));
  pc::DosSeams(machine.dos()).InjectFault(c.fault);
  uint16_t result = 0xFFFF;
  EXPECT_EQ(Load(result), c.exitCode);
  if (c.exitCode < 0) {
    EXPECT_EQ(result, c.result);
  }
  ExpectColumnsDrawn(c.columnsDrawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
