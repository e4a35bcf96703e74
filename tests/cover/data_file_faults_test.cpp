// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Every way FONT7X7.DAT and PLASPIC.DAT can fail, as one table run through the whole cover on a
// headless PC whose current directory holds the shipped files: the keys typed, the exit code,
// the screen it leaves (its rows, their colour and the cursor, or the picture so far), and the
// lines on the host's standard error.
//
// Refusals are injected into the file layer (or made with a real directory in the file's
// place), never with file permissions: the tests may run as root, which reads any file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cover/cover.h"
#include "host/clock.h"
#include "host/headless.h"
#include "host/machine.h"
#include "pc/dos.h"
#include "pc/dos_seams.h"
#include "pc/startup.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_machine.h"
#include "tests/support/vga_reads.h"

namespace {

namespace fs = std::filesystem;
using ::test::ReadFileBytes;

constexpr int kFontReads = 658;  // the font is read a byte at a time
constexpr size_t kColumnBytes = 240;

// "Runtime error NNN at SSSS:OOOO." with the code in three digits and the location in upper-case
// hexadecimal, followed by ending.
bool IsRunTimeError(const std::string& text, int code, const std::string& ending) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", code);
  const std::string head = std::string("Runtime error ") + number + " at ";
  if (text.size() != head.size() + 10 + ending.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(head.size() + 10, ending.size(), ending) != 0) {
    return false;
  }
  for (size_t i = 0; i < 9; ++i) {
    const char ch = text[head.size() + i];
    const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
    if (i == 4 ? ch != ':' : !hex) return false;
  }
  return text[head.size() + 9] == '.';
}

enum class File { kFont, kPicture };

// How the file is spoiled.
enum class Spoil {
  kMissing,      // not there at all
  kDirectory,    // a directory of that name in the current directory
  kFifo,         // a FIFO of that name, which nobody writes
  kRefused,      // the open refused by DOS (access denied)
  kReadHalfWay,  // the read in the middle of the file fails with a read fault
  kCloseFails,   // the close fails with an invalid handle
  kShort,        // one byte short
  kEmpty,        // no bytes at all
};

// What the run must show.
enum class Display { kTextMessage, kTextHalt, kTextRunTimeError, kPictureRunTimeError };

// A screen row that is the run-time error's line, "Runtime error NNN at SSSS:OOOO." for the
// case's exit code (the location is the program's own).
const std::string kRunTimeErrorLine = "<run-time error>";

const std::string kNoFont = "Error: Font file FONT7X7.DAT not found.";
const std::string kNoPicture = "File PLASPIC.DAT must be in the same directory as ZVKCOVER.EXE.";
const std::string kHalted = "Program halted. Hit <CR> to continue.";

struct Case {
  const char* name;
  File file;
  Spoil spoil;
  int exitCode;
  Display display;
  // Text displays: the screen's rows from the top (the rest blank, the text in the console's
  // colours, light grey on black) and the cursor's row, at the start of it. Otherwise empty.
  std::vector<std::string> screen;
  int cursorRow;
  int wholeColumns = 0;        // kPictureRunTimeError: the columns on the screen
  const char* keys = "enter";  // typed at the idle points; the halt waits for Enter
};

// Shown in test names and messages instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

const Case kCases[] = {
    {"FontMissing", File::kFont, Spoil::kMissing, 2, Display::kTextMessage, {kNoFont}, 1},
    {"FontDirectory", File::kFont, Spoil::kDirectory, 5, Display::kTextMessage, {kNoFont}, 1},
    {"FontFifo", File::kFont, Spoil::kFifo, 5, Display::kTextMessage, {kNoFont}, 1},
    {"FontRefused", File::kFont, Spoil::kRefused, 5, Display::kTextMessage, {kNoFont}, 1},
    {"FontReadFailsHalfWay",
     File::kFont,
     Spoil::kReadHalfWay,
     30,
     Display::kTextRunTimeError,
     {kRunTimeErrorLine},
     1},
    {"FontCloseFails",
     File::kFont,
     Spoil::kCloseFails,
     6,
     Display::kTextRunTimeError,
     {kRunTimeErrorLine},
     1},
    {"FontShort",
     File::kFont,
     Spoil::kShort,
     100,
     Display::kTextRunTimeError,
     {kRunTimeErrorLine},
     1},
    {"FontEmpty",
     File::kFont,
     Spoil::kEmpty,
     100,
     Display::kTextRunTimeError,
     {kRunTimeErrorLine},
     1},
    {"PictureMissing",
     File::kPicture,
     Spoil::kMissing,
     2,
     Display::kTextHalt,
     {kNoPicture, kHalted},
     3},
    // The line read echoes what is typed, and only Enter ends it.
    {"PictureMissingEchoesTheLine",
     File::kPicture,
     Spoil::kMissing,
     2,
     Display::kTextHalt,
     {kNoPicture, kHalted, "xy"},
     3,
     0,
     "char:x,char:y,enter"},
    // Ctrl-Break while the halt reads its line ends the program at once.
    {"CtrlBreakAtTheHalt",
     File::kPicture,
     Spoil::kMissing,
     255,
     Display::kTextHalt,
     {kNoPicture, kHalted, "x^C"},
     3,
     0,
     "char:x,ctrl-break"},
    {"PictureDirectory",
     File::kPicture,
     Spoil::kDirectory,
     5,
     Display::kTextHalt,
     {kNoPicture, kHalted},
     3},
    {"PictureFifo", File::kPicture, Spoil::kFifo, 5, Display::kTextHalt, {kNoPicture, kHalted}, 3},
    {"PictureRefused",
     File::kPicture,
     Spoil::kRefused,
     5,
     Display::kTextHalt,
     {kNoPicture, kHalted},
     3},
    {"PictureReadFailsHalfWay",
     File::kPicture,
     Spoil::kReadHalfWay,
     30,
     Display::kPictureRunTimeError,
     {},
     -1,
     160},
    {"PictureCloseFails",
     File::kPicture,
     Spoil::kCloseFails,
     6,
     Display::kPictureRunTimeError,
     {},
     -1,
     320},
    {"PictureShort",
     File::kPicture,
     Spoil::kShort,
     100,
     Display::kPictureRunTimeError,
     {},
     -1,
     319},
    {"PictureEmpty", File::kPicture, Spoil::kEmpty, 100, Display::kPictureRunTimeError, {}, -1, 0},
};

const char* FileName(File file) {
  return file == File::kFont ? "FONT7X7.DAT" : "PLASPIC.DAT";
}

// The host's note after the stop's own lines: which file, and what was wrong with it or where it
// was looked for (here only in the current directory). None where the text says it all.
std::string HostNote(const Case& c) {
  const bool font = c.file == File::kFont;
  switch (c.spoil) {
    case Spoil::kMissing:
      return "zvkcover: looked for " + std::string(FileName(c.file)) + " (in any letter case) in " +
             fs::current_path().string() + " (the current directory)\n";
    // The host says why it refused the file it found (DOS says only "access denied").
    case Spoil::kDirectory:
      return "zvkcover: cannot use " + std::string(FileName(c.file)) + ": is a directory\n";
    case Spoil::kFifo:
      return "zvkcover: cannot use " + std::string(FileName(c.file)) + ": is a FIFO, not a file\n";
    case Spoil::kShort:
      return font ? "zvkcover: FONT7X7.DAT holds 657 bytes; the font is 658\n"
                  : "zvkcover: PLASPIC.DAT holds 76,799 bytes; a picture is 76,800\n";
    case Spoil::kEmpty:
      return font ? "zvkcover: FONT7X7.DAT holds 0 bytes; the font is 658\n"
                  : "zvkcover: PLASPIC.DAT holds 0 bytes; a picture is 76,800\n";
    default:
      return "";
  }
}

class DataFileFault : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const fs::path built(ZV_BINARY_DIR);
    font_ = ReadFileBytes(built / "FONT7X7.DAT");
    picture_ = ReadFileBytes(built / "PLASPIC.DAT");
    ASSERT_EQ(font_.size(), 658u) << "the build writes FONT7X7.DAT beside the executables";
    ASSERT_EQ(picture_.size(), 76800u);

    oldDir_ = fs::current_path();
    fs::current_path(dir_.path());
    stderrFile_ = std::tmpfile();
    ASSERT_NE(stderrFile_, nullptr);
  }
  void TearDown() override {
    fs::current_path(oldDir_);
    if (stderrFile_ != nullptr) std::fclose(stderrFile_);
  }

  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // The current directory holds both shipped files, then the case spoils one of them.
  void Prepare(const Case& c) {
    Write("FONT7X7.DAT", font_);
    Write("PLASPIC.DAT", picture_);
    const char* name = FileName(c.file);
    switch (c.spoil) {
      case Spoil::kMissing:
        fs::remove(dir_ / name);
        break;
      case Spoil::kDirectory:
        fs::remove(dir_ / name);
        fs::create_directory(dir_ / name);
        break;
      case Spoil::kFifo:
        fs::remove(dir_ / name);
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0);
        break;
      case Spoil::kShort: {
        std::vector<uint8_t> bytes = c.file == File::kFont ? font_ : picture_;
        bytes.pop_back();
        Write(name, bytes);
        break;
      }
      case Spoil::kEmpty:
        Write(name, {});
        break;
      default:
        break;
    }
  }

  // The faults of the case. The font is opened first, read in 658 one-byte reads and closed;
  // the picture is opened second and read a column at a time.
  static std::vector<pc::DosFault> Faults(const Case& c) {
    const bool font = c.file == File::kFont;
    switch (c.spoil) {
      case Spoil::kRefused:
        return {{pc::FileOp::kOpen, font ? 1 : 2, pc::doserr::kAccessDenied}};
      case Spoil::kReadHalfWay:
        return {{pc::FileOp::kRead, font ? kFontReads / 2 : kFontReads + c.wholeColumns + 1,
                 pc::doserr::kReadFault}};
      case Spoil::kCloseFails:
        return {{pc::FileOp::kClose, font ? 1 : 2, pc::doserr::kInvalidHandle}};
      default:
        return {};
    }
  }

  // Runs the cover with the command tail "5"; the case's keys are typed at its idle points, after
  // which the script is used up and the run ends as on a closed window.
  int Run(const Case& c) {
    host::RunDescription config = ::test::ConsoleConfig("zvkcover");
    config.program.closeExitCode = 255;
    config.host.stderrFd = fileno(stderrFile_);
    config.script = ::test::ParsedScript(c.keys);
    machine_ = ::test::HeadlessMachine(std::move(config));
    for (const pc::DosFault& fault : Faults(c)) pc::DosSeams(machine_->dos()).InjectFault(fault);
    cover::Cover program(*machine_);
    try {
      program.Run("5");
    } catch (const pc::ProgramEnd& end) {
      return end.code;
    }
    return -1;
  }

  std::string Stderr() const {
    std::fflush(stderrFile_);
    std::string text;
    std::rewind(stderrFile_);
    for (int ch; (ch = std::fgetc(stderrFile_)) != EOF;) text += static_cast<char>(ch);
    return text;
  }

  std::vector<uint8_t> font_, picture_;
  ::test::TempDir dir_;
  fs::path oldDir_;
  std::FILE* stderrFile_ = nullptr;
  std::unique_ptr<host::Machine> machine_;
};

TEST_P(DataFileFault, ExitCodeMessageAndDisplay) {
  const Case& c = GetParam();
  Prepare(c);
  EXPECT_EQ(Run(c), c.exitCode);
  const pc::Frame& frame = machine_->CurrentFrame();

  if (c.display != Display::kPictureRunTimeError) {
    // The text screen: the case's rows and nothing else, in the colours the console took at
    // start-up, and the cursor at the start of the row after them.
    ASSERT_TRUE(frame.textMode);
    for (int row = 0; row < 25; ++row) {
      const std::string expected =
          static_cast<size_t>(row) < c.screen.size() ? c.screen[static_cast<size_t>(row)] : "";
      if (expected == kRunTimeErrorLine) {
        EXPECT_TRUE(IsRunTimeError(::test::TextRow(machine_->vga(), row), c.exitCode, ""))
            << ::test::TextRow(machine_->vga(), row);
      } else {
        EXPECT_EQ(::test::TextRow(machine_->vga(), row), expected) << "row " << row;
      }
      for (int col = 0; col < static_cast<int>(::test::TextRow(machine_->vga(), row).size());
           ++col) {
        ASSERT_EQ(machine_->vga().Text(col, row).attr, 0x07) << "row " << row << " col " << col;
      }
    }
    EXPECT_EQ(machine_->bios().GetCursor().row, c.cursorRow);
    EXPECT_EQ(machine_->bios().GetCursor().col, 0);
  }

  const std::string note = HostNote(c);
  // The stop's own lines, without the note after them.
  const std::string stop =
      Stderr().substr(0, Stderr().size() - std::min(note.size(), Stderr().size()));
  EXPECT_EQ(Stderr().substr(stop.size()), note) << Stderr();
  switch (c.display) {
    case Display::kTextMessage:
      // Before the cover's first step: its message alone on a cleared text screen.
      EXPECT_EQ(stop, "zvkcover: " + kNoFont + "\n");
      break;
    case Display::kTextHalt:
      // The cover has left its mode for the two lines and waited for Enter.
      EXPECT_EQ(stop, "zvkcover: " + kNoPicture + "\nzvkcover: " + kHalted + "\n");
      break;
    case Display::kTextRunTimeError:
      // The stop comes while the adapter is still in text mode, before anything is shown.
      EXPECT_EQ(stop.rfind("zvkcover: ", 0), 0u) << Stderr();
      EXPECT_TRUE(IsRunTimeError(stop.substr(10), c.exitCode, "\n")) << Stderr();
      break;
    case Display::kPictureRunTimeError:
      // The display stays in the cover's mode with the columns read so far; the stop's line
      // went over the top of the picture.
      ASSERT_FALSE(frame.textMode);
      ASSERT_EQ(frame.width, 320);
      ASSERT_EQ(frame.height, 240);
      for (int x = 0; x < 320; ++x) {
        for (int y = 64; y < 240; ++y) {
          const uint8_t expected =
              x < c.wholeColumns ? picture_[static_cast<size_t>(x) * kColumnBytes + y] : 0;
          ASSERT_EQ(::test::PlanePixel(machine_->vga(), x, y), expected)
              << "pixel " << x << ", " << y;
        }
      }
      EXPECT_EQ(stop.rfind("zvkcover: ", 0), 0u) << Stderr();
      EXPECT_TRUE(IsRunTimeError(stop.substr(10), c.exitCode, "\n")) << Stderr();
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
