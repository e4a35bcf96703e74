// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Files by bare name: the look-up, the DOS error numbers, reads with their counts, handles and
// injected failures.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "pc/dos_seams.h"
#include "tests/pc/dos_fixture.h"

namespace pc {
namespace {

using test::HostPipe;

class DosFiles : public test::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    machine_ = MakeMachine();
  }
  Dos& dos() { return machine_->dos(); }

  uint16_t OpenError(std::string_view name, uint8_t mode = access::kReadWrite) {
    uint16_t handle = 0;
    const uint16_t error = dos().Open(name, mode, handle);
    if (error == doserr::kNone) dos().Close(handle);
    return error;
  }
  std::string ReadAll(uint16_t handle) {
    std::string out;
    std::array<uint8_t, 7> buf{};
    uint16_t count = 0;
    do {
      EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);
      out.append(buf.begin(), buf.begin() + count);
    } while (count != 0);
    return out;
  }
  std::string Contents(std::string_view name) {
    uint16_t handle = 0;
    EXPECT_EQ(dos().Open(name, access::kRead, handle), doserr::kNone);
    std::string bytes = ReadAll(handle);
    EXPECT_EQ(dos().Close(handle), doserr::kNone);
    return bytes;
  }

  std::unique_ptr<host::Machine> machine_;
};

TEST_F(DosFiles, ErrorNumbersOfOpen) {
  std::filesystem::create_directory("SUBDIR");
  WriteFile("SUBDIR/INNER.DAT", "x");
  WriteFile("PLAIN.DAT", "x");
  ASSERT_EQ(::mkfifo("PIPE.DAT", 0644), 0);
  const struct {
    const char* name;
    uint8_t mode;
    uint16_t error;
  } cases[] = {
      {"MISSING.DAT", access::kRead, doserr::kFileNotFound},
      {"", access::kRead, doserr::kFileNotFound},
      {"SUBDIR", access::kRead, doserr::kAccessDenied},
      {"SUBDIR", access::kReadWrite, doserr::kAccessDenied},
      {"PIPE.DAT", access::kRead, doserr::kAccessDenied},  // not a plain file: no waiting on it
      {"SUBDIR/INNER.DAT", access::kRead, doserr::kPathNotFound},
      {"SUBDIR\\INNER.DAT", access::kRead, doserr::kPathNotFound},
      {"..", access::kRead, doserr::kPathNotFound},
      {".", access::kRead, doserr::kPathNotFound},
      {"C:PLAIN.DAT", access::kRead, doserr::kPathNotFound},
      {"/etc/passwd", access::kRead, doserr::kPathNotFound},
      {"PLAIN.DAT", 3, doserr::kInvalidAccessCode},
      {"PLAIN.DAT", access::kRead, doserr::kNone},
      {"PLAIN.DAT", 0x40 | access::kReadWrite, doserr::kNone},  // sharing bits do not matter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenError(c.name, c.mode), c.error);
  }
}

TEST_F(DosFiles, NameEndsAtNulAsDosReadsIt) {
  WriteFile("FONT.DAT", "abc");
  EXPECT_EQ(OpenError(std::string_view("FONT.DAT\0/x", 11)), doserr::kNone);
}

TEST_F(DosFiles, NamesMatchWithoutRegardToCase) {
  WriteFile("UPPER.DAT", "U");
  WriteFile("lower.dat", "l");
  WriteFile("Plaspic.Dat", "mixed");
  std::filesystem::create_directories("data");
  WriteFile("data/fOnT7X7.dAt", "search dir");
  pc::DosSeams(dos()).SetSearchDirs({dir_ / "data"});
  EXPECT_EQ(Contents("upper.dat"), "U");
  EXPECT_EQ(Contents("Upper.Dat"), "U");
  EXPECT_EQ(Contents("LOWER.DAT"), "l");
  EXPECT_EQ(Contents("lower.dat"), "l");
  // Neither as given nor in one case: only a look at the directory's entries finds these.
  EXPECT_EQ(Contents("PLASPIC.DAT"), "mixed");
  EXPECT_EQ(Contents("plaspic.dat"), "mixed");
  EXPECT_EQ(Contents("pLASPIC.dAT"), "mixed");
  EXPECT_EQ(Contents("FONT7X7.DAT"), "search dir");
  // Case is the letters' only: a name of other characters still has to be the same.
  EXPECT_EQ(OpenError("PLASPIC.DA"), doserr::kFileNotFound);
  EXPECT_EQ(OpenError("PLASPIC_DAT"), doserr::kFileNotFound);
}

TEST_F(DosFiles, OfNamesThatDifferOnlyByCaseTheFirstInDirectoryOrderIsFound) {
  const std::vector<std::string> names = {"Twin.dat", "TWIN.DAT", "twin.dat", "tWIN.DAT"};
  for (const std::string& name : names) WriteFile(name, name);
  // The host's order of the entries, as a directory listing gives it.
  std::string first;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      first = name;
      break;
    }
  }
  ASSERT_FALSE(first.empty());
  // Whichever spelling is asked for, even one that is there exactly.
  for (const std::string& name : names) EXPECT_EQ(Contents(name), first) << name;
  EXPECT_EQ(Contents("TWIN.dat"), first);
}

TEST_F(DosFiles, ReadOnlyFileOpensForReadingOnly) {
  WriteFile("RO.DAT", "data");
  ASSERT_EQ(::chmod("RO.DAT", 0444), 0);
  // Nobody may write it: DOS's read-only attribute, refused even when the host would allow
  // the write (as it does for root).
  EXPECT_EQ(OpenError("RO.DAT", access::kReadWrite), doserr::kAccessDenied);
  EXPECT_EQ(OpenError("RO.DAT", access::kWrite), doserr::kAccessDenied);
  EXPECT_EQ(Contents("RO.DAT"), "data");
}

// Runs check in a child process that is an unprivileged user (nobody, 65534) when the tests run
// as root, who may read and write any file; as another user, in a child as that user. The
// child's exit status: 0 when check held, 1 when it did not, 77 when the user could not be
// changed.
int InAnUnprivilegedChild(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A file without read permission for the user: the host refuses the open, and DOS says so.
TEST_F(DosFiles, HostRefusalIsAccessDenied) {
  WriteFile("WO.DAT", "data");
  ASSERT_EQ(::chmod("WO.DAT", 0200), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);  // so that the other user can look in
  const int status = InAnUnprivilegedChild([this] {
    // The test's premise: this user may not read the file.
    if (::access("WO.DAT", R_OK) == 0) return false;
    return OpenError("WO.DAT", access::kRead) == doserr::kAccessDenied &&
           OpenError("WO.DAT", access::kReadWrite) == doserr::kAccessDenied;
  });
  EXPECT_EQ(status, 0) << "77: could not become an unprivileged user; 1: the open was not refused "
                          "with access denied, or the user could read the file";
}

// A file others may write but this user may not: the host's refusal alone decides.
TEST_F(DosFiles, HostRefusalOfAWriteModeIsAccessDenied) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  WriteFile("SHARED.DAT", "data");
  ASSERT_EQ(::chmod("SHARED.DAT", 0644), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  const int status = InAnUnprivilegedChild([this] {
    if (::access("SHARED.DAT", W_OK) == 0) return false;
    return OpenError("SHARED.DAT", access::kReadWrite) == doserr::kAccessDenied &&
           OpenError("SHARED.DAT", access::kRead) == doserr::kNone;
  });
  EXPECT_EQ(status, 0) << "77: could not become an unprivileged user; 1: the write mode was not "
                          "refused with access denied, or the read was";
}

TEST_F(DosFiles, LookUpOrderMemoryThenCurrentDirectoryThenSearchDirectories) {
  std::filesystem::create_directories("data1");
  std::filesystem::create_directories("data2");
  WriteFile("data1/ONLYFIRST.DAT", "first");
  WriteFile("data2/ONLYFIRST.DAT", "second");
  WriteFile("data2/ONLYSECOND.DAT", "second");
  WriteFile("data1/BOTH.DAT", "search");
  WriteFile("BOTH.DAT", "current");
  WriteFile("MEM.DAT", "disk");
  pc::DosSeams(dos()).SetSearchDirs({dir_ / "data1", dir_ / "data2"});
  pc::DosSeams(dos()).AddMemoryFile("mem.dat", {'m', 'e', 'm'});

  EXPECT_EQ(Contents("ONLYFIRST.DAT"), "first");
  EXPECT_EQ(Contents("ONLYSECOND.DAT"), "second");
  EXPECT_EQ(Contents("BOTH.DAT"), "current");
  EXPECT_EQ(Contents("MEM.DAT"), "mem");
}

// The places named in the host's messages: the current directory by its path, or in words
// once it is gone (a removed directory has no path to give), then the search directories.
TEST_F(DosFiles, LookupPlacesNameTheCurrentDirectoryThenTheSearchDirectories) {
  pc::DosSeams(dos()).SetSearchDirs({"/data/one", "two"});
  EXPECT_EQ(dos().LookupPlaces(),
            std::filesystem::current_path().string() + " (the current directory), /data/one, two");

  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(dir_.path() / "gone");
  const std::string places = dos().LookupPlaces();
  std::filesystem::current_path(dir_.path());
  EXPECT_EQ(places, "the current directory, /data/one, two");
}

TEST_F(DosFiles, RefusedFileIsNotLookedForFurther) {
  std::filesystem::create_directories("data");
  WriteFile("data/RO.DAT", "writable copy");
  WriteFile("RO.DAT", "read-only");
  ASSERT_EQ(::chmod("RO.DAT", 0444), 0);
  pc::DosSeams(dos()).SetSearchDirs({dir_ / "data"});
  EXPECT_EQ(OpenError("RO.DAT", access::kReadWrite), doserr::kAccessDenied);
}

TEST_F(DosFiles, ReadsReturnShortCountsAtTheEnd) {
  WriteFile("TEN.DAT", "0123456789");
  uint16_t handle = 0;
  ASSERT_EQ(dos().Open("TEN.DAT", access::kReadWrite, handle), doserr::kNone);
  std::array<uint8_t, 4> four{};
  std::array<uint8_t, 8> eight{};
  uint16_t count = 99;
  EXPECT_EQ(dos().Read(handle, four, count), doserr::kNone);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(dos().Read(handle, eight, count), doserr::kNone);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(std::string(eight.begin(), eight.begin() + 6), "456789");
  EXPECT_EQ(dos().Read(handle, eight, count), doserr::kNone);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(dos().Close(handle), doserr::kNone);
}

TEST_F(DosFiles, MemoryFilesReadLikeDiskFiles) {
  pc::DosSeams(dos()).AddMemoryFile("FIX.DAT", {1, 2, 3});
  uint16_t handle = 0;
  ASSERT_EQ(dos().Open("FIX.DAT", access::kReadWrite, handle), doserr::kNone);
  std::array<uint8_t, 2> buf{};
  uint16_t count = 0;
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buf[0], 3);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);
  EXPECT_EQ(count, 0);
  // A second open starts again from the beginning.
  uint16_t second = 0;
  ASSERT_EQ(dos().Open("FIX.DAT", access::kRead, second), doserr::kNone);
  EXPECT_EQ(dos().Read(second, buf, count), doserr::kNone);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(buf[0], 1);
}

TEST_F(DosFiles, HandlesAreTheLowestFreeFromFive) {
  WriteFile("A.DAT", "a");
  uint16_t a = 0, b = 0, c = 0;
  ASSERT_EQ(dos().Open("A.DAT", access::kRead, a), doserr::kNone);
  ASSERT_EQ(dos().Open("A.DAT", access::kRead, b), doserr::kNone);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(dos().Close(a), doserr::kNone);
  ASSERT_EQ(dos().Open("A.DAT", access::kRead, c), doserr::kNone);
  EXPECT_EQ(c, 5);
}

TEST_F(DosFiles, HandleTableHoldsFifteenFiles) {
  WriteFile("A.DAT", "a");
  uint16_t handle = 0;
  for (int i = 0; i < 15; ++i) ASSERT_EQ(dos().Open("A.DAT", access::kRead, handle), doserr::kNone);
  EXPECT_EQ(handle, 19);
  EXPECT_EQ(dos().Open("A.DAT", access::kRead, handle), doserr::kTooManyOpenFiles);
}

TEST_F(DosFiles, ClosedAndUnknownHandles) {
  WriteFile("A.DAT", "a");
  uint16_t handle = 0;
  ASSERT_EQ(dos().Open("A.DAT", access::kRead, handle), doserr::kNone);
  ASSERT_EQ(dos().Close(handle), doserr::kNone);
  std::array<uint8_t, 1> buf{};
  uint16_t count = 0;
  EXPECT_EQ(dos().Close(handle), doserr::kInvalidHandle);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kInvalidHandle);
  EXPECT_EQ(dos().Read(4, buf, count), doserr::kInvalidHandle);
}

// The host's files that a program leaves open go back to the host with the machine, whatever
// ended the program: none stays open in the process.
TEST_F(DosFiles, FilesLeftOpenAreClosedWhenTheMachineGoes) {
  const auto openDescriptors = [] {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(std::filesystem::begin(fds), std::filesystem::end(fds));
  };
  WriteFile("A.DAT", "a");
  const auto before = openDescriptors();
  uint16_t handle = 0;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(dos().Open("A.DAT", access::kRead, handle), doserr::kNone);
  EXPECT_EQ(openDescriptors(), before + 3);
  machine_.reset();
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(DosFiles, AWriteOnlyFileIsNotRead) {
  WriteFile("A.DAT", "abc");
  std::array<uint8_t, 3> buf{};
  uint16_t handle = 0, count = 0;
  ASSERT_EQ(dos().Open("A.DAT", access::kWrite, handle), doserr::kNone);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kAccessDenied);
  EXPECT_EQ(count, 0);
  dos().Close(handle);
  EXPECT_EQ(Contents("A.DAT"), "abc");
}

TEST_F(DosFiles, InjectedFaultsHitTheChosenCall) {
  WriteFile("A.DAT", "abcdef");
  pc::DosSeams(dos()).InjectFault({FileOp::kRead, 2, doserr::kReadFault});
  pc::DosSeams(dos()).InjectFault({FileOp::kClose, 1, doserr::kInvalidHandle});
  pc::DosSeams(dos()).InjectFault({FileOp::kOpen, 2, doserr::kAccessDenied});

  uint16_t handle = 0, count = 0;
  ASSERT_EQ(dos().Open("A.DAT", access::kRead, handle), doserr::kNone);
  std::array<uint8_t, 2> buf{};
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kReadFault);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kNone);  // the fault is one call only
  EXPECT_EQ(count, 2);
  EXPECT_EQ(buf[0], 'c');
  EXPECT_EQ(dos().Close(handle), doserr::kInvalidHandle);

  uint16_t second = 0;
  EXPECT_EQ(dos().Open("A.DAT", access::kRead, second), doserr::kAccessDenied);
  EXPECT_EQ(dos().Open("A.DAT", access::kRead, second), doserr::kNone);
  EXPECT_EQ(second, 5);  // the failed close still gave the handle back
}

TEST_F(DosFiles, StandardInputReadsTheHostsAndDoesNotCountForFaults) {
  HostPipe in;
  in.Put("xyz");
  in.CloseWrite();
  host::RunDescription config;
  config.host.stdinFd = in.ReadEnd();
  machine_ = MakeMachine(config);
  pc::DosSeams(dos()).AddMemoryFile("F.DAT", {7});
  pc::DosSeams(dos()).InjectFault({FileOp::kRead, 1, doserr::kReadFault});

  std::array<uint8_t, 2> buf{};
  uint16_t count = 0;
  EXPECT_EQ(dos().Read(Dos::kStdin, buf, count), doserr::kNone);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(dos().Read(Dos::kStdin, buf, count), doserr::kNone);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buf[0], 'z');
  EXPECT_EQ(dos().Read(Dos::kStdin, buf, count), doserr::kNone);
  EXPECT_EQ(count, 0);  // the end of the input

  uint16_t handle = 0;
  ASSERT_EQ(dos().Open("F.DAT", access::kRead, handle), doserr::kNone);
  EXPECT_EQ(dos().Read(handle, buf, count), doserr::kReadFault);
}

TEST_F(DosFiles, ClosingAStandardHandleLeavesItWorking) {
  EXPECT_EQ(dos().Close(Dos::kStdout), doserr::kNone);
  EXPECT_TRUE(dos().IsConsole(Dos::kStdout));
}

}  // namespace
}  // namespace pc
