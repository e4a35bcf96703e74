// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// DOS over the files built into a program (the browser's side of DOS's files), with files
// that embed_files wrote into this test: the shipped data files, an empty one, one of a name in
// lower case. Every file reads back byte for byte by its name in any case; opening follows
// DOS's errors; the standard handles are the console; a hidden file is not there.
#include "host/os/embedded_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/os/os.h"
#include "pc/dos.h"
#include "tests/support/read_file.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

namespace access = pc::access;
namespace doserr = pc::doserr;

class EmbeddedFiles : public ::testing::Test {
 protected:
  // The machine looks in a search directory too, where no embedded file is.
  EmbeddedFiles() {
    host::RunDescription config;
    config.dataDirs = {"/nowhere"};
    config.host.stdoutIsConsole = true;
    machine_ = test::HeadlessMachine(std::move(config));
  }
  pc::Dos& dos() { return machine_->dos(); }

  uint16_t OpenError(std::string_view name, uint8_t mode) {
    uint16_t handle = 0;
    const uint16_t error = dos().Open(name, mode, handle);
    if (error == doserr::kNone) dos().Close(handle);
    return error;
  }
  // The file's bytes as DOS reads them in pieces of chunk bytes.
  std::string Contents(std::string_view name, size_t chunk) {
    uint16_t handle = 0;
    EXPECT_EQ(dos().Open(name, access::kRead, handle), doserr::kNone) << name;
    std::string out;
    std::vector<uint8_t> buffer(chunk);
    uint16_t count = 0;
    do {
      EXPECT_EQ(dos().Read(handle, buffer, count), doserr::kNone);
      out.append(buffer.begin(), buffer.begin() + count);
    } while (count != 0);
    EXPECT_EQ(dos().Close(handle), doserr::kNone);
    return out;
  }

  std::unique_ptr<Machine> machine_;
};

TEST_F(EmbeddedFiles, EveryFileReadsBackByItsNameInAnyCase) {
  const std::string font = test::ReadFile(ZV_BINARY_DIR "/FONT7X7.DAT");
  const std::string picture = test::ReadFile(ZV_BINARY_DIR "/PLASPIC.DAT");
  ASSERT_FALSE(picture.empty());
  struct Case {
    std::string_view name;
    size_t chunk;
    const std::string& bytes;
  };
  const std::string empty;
  const std::string notes = "lower-case name\n";
  const std::array<Case, 7> cases{{
      {"FONT7X7.DAT", 7, font},
      {"font7x7.dat", 65535, font},
      {"PLASPIC.DAT", 4096, picture},
      {"PlasPic.Dat", 333, picture},
      {"EMPTY.DAT", 16, empty},
      {"NOTES.TXT", 5, notes},
      {"notes.txt\0ignored", 100, notes},  // the name ends at a NUL, as DOS reads it
  }};
  for (const Case& c : cases) EXPECT_EQ(Contents(c.name, c.chunk), c.bytes) << c.name;
}

TEST_F(EmbeddedFiles, OpenGivesDosErrors) {
  struct Case {
    std::string_view name;
    uint8_t mode;
    uint16_t error;
  };
  const std::array<Case, 6> cases{{
      {"MISSING.DAT", access::kRead, doserr::kFileNotFound},
      {"PLASPIC.DA", access::kRead, doserr::kFileNotFound},
      {"PLASPIC.DAT", access::kWrite, doserr::kAccessDenied},  // nobody may write it
      {"PLASPIC.DAT", access::kReadWrite, doserr::kAccessDenied},
      {"DATA\\PLASPIC.DAT", access::kRead, doserr::kPathNotFound},
      {"", access::kRead, doserr::kFileNotFound},
  }};
  for (const Case& c : cases) EXPECT_EQ(OpenError(c.name, c.mode), c.error) << c.name;
  // Only the current directory holds them.
  EXPECT_TRUE(OpenDosFile("/nowhere", "PLASPIC.DAT", access::kRead).notThere);
}

TEST_F(EmbeddedFiles, OpenFilesAreApartAndRedirectedAndTheStandardHandlesAreTheConsole) {
  uint16_t first = 0;
  uint16_t second = 0;
  ASSERT_EQ(dos().Open("NOTES.TXT", access::kRead, first), doserr::kNone);
  ASSERT_EQ(dos().Open("NOTES.TXT", access::kRead, second), doserr::kNone);
  std::array<uint8_t, 5> buffer{};
  uint16_t count = 0;
  ASSERT_EQ(dos().Read(first, buffer, count), doserr::kNone);
  ASSERT_EQ(dos().Read(second, std::span(buffer).first(1), count), doserr::kNone);
  EXPECT_EQ(buffer[0], 'l');  // each handle has its own position
  EXPECT_EQ(dos().Close(first), doserr::kNone);
  EXPECT_EQ(dos().Close(second), doserr::kNone);

  for (const int fd : {-1, 0, 1, 2, 99}) EXPECT_TRUE(DosHandleIsConsole(fd)) << fd;
  const pc::HostFileOpen opened = OpenDosFile("", "notes.txt", access::kRead);
  ASSERT_EQ(opened.error, doserr::kNone);
  EXPECT_GT(opened.file, 2);
  EXPECT_FALSE(DosHandleIsConsole(opened.file));
  CloseDosFile(opened.file);
  EXPECT_TRUE(DosHandleIsConsole(opened.file));
  size_t got = 1;
  std::array<uint8_t, 1> byte{};
  EXPECT_FALSE(ReadDosFile(opened.file, byte, got));  // closed
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(CurrentDirectoryName(), "/");
  EXPECT_EQ(dos().LookupPlaces(), "/ (the current directory), /nowhere");
}

TEST_F(EmbeddedFiles, AHiddenFileIsNotThere) {
  EXPECT_EQ(OpenError("HIDDEN.TXT", access::kRead), doserr::kNone);
  EXPECT_TRUE(HideEmbeddedFile("hidden.TXT"));
  EXPECT_EQ(OpenError("HIDDEN.TXT", access::kRead), doserr::kFileNotFound);
  EXPECT_FALSE(HideEmbeddedFile("NO-SUCH.TXT"));
  EXPECT_EQ(OpenError("NOTES.TXT", access::kRead), doserr::kNone);  // the others stay
}

}  // namespace
}  // namespace host
