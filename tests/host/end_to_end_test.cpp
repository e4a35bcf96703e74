// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The demo program run as a child process through its command line, as a user or a test
// harness outside the project runs the programs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

#include "pc/scanout.h"
#include "pc/video_bios.h"
#include "tests/support/child_process.h"
#include "tests/support/host_pipe.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

using test::HostPipe;
using test::PngContents;
using test::Process;
using test::ProcessLaunch;
using test::ProcessResult;
using test::ReadFile;
using test::ReadPng;
using test::TempDir;

// The demo run in dir with the given arguments.
ProcessLaunch Demo(const TempDir& dir, const std::vector<std::string>& args) {
  ProcessLaunch launch;
  launch.argv = {ZV_FRONTEND_DEMO};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  launch.workingDir = dir.path();
  return launch;
}

ProcessResult RunDemo(const TempDir& dir, const std::vector<std::string>& args) {
  return test::Run(Demo(dir, args));
}

// Waits until the child has said "ready" on its standard error.
bool WaitUntilReady(const Process& child) {
  for (int i = 0; i < 1000; ++i) {
    if (child.ErrSoFar().find("ready") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(EndToEnd, AGraphicsShotThenEscape) {
  TempDir dir;
  const ProcessResult r = RunDemo(dir, {"--headless", "--script", "shot:a.png,esc"});
  EXPECT_EQ(r.Status(), 0) << r.err;
  EXPECT_EQ(r.err, "");
  PngContents png;
  std::string error;
  ASSERT_TRUE(ReadPng(dir / "a.png", png, error)) << error;
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  for (size_t x = 0; x < 10; ++x) EXPECT_EQ(png.pixels[320 + x], x < 8 ? x + 1 : 0) << x;
  EXPECT_EQ(png.pixels[0], 0);
  ASSERT_EQ(png.palette.size(), 256u);
  const std::array<pc::DacEntry, 256>& dac = pc::Mode13DefaultPalette();
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i], (std::array<uint8_t, 3>{pc::Widen6(dac[i].r), pc::Widen6(dac[i].g),
                                                      pc::Widen6(dac[i].b)}))
        << i;
  }
}

// Where libpng is a shared library that the program loads at its first PNG shot, a run without
// one does not load it; the dynamic loader's own log says what it loaded.
TEST(EndToEnd, OnlyAPngShotLoadsThePngLibrary) {
#if defined(__linux__)
  const struct {
    std::vector<std::string> args;
    bool loads;
  } cases[] = {
      {{"--headless", "--script", "esc"}, false},
      {{"--headless", "--script", "shot:t.txt,esc", "text"}, false},
      {{"--headless", "--script", "shot:a.png,esc"}, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ProcessLaunch launch = Demo(dir, c.args);
    launch.env["LD_DEBUG"] = "files";
    const ProcessResult r = test::Run(launch);
    EXPECT_EQ(r.Status(), 0) << c.args[2] << ": " << r.err;
    EXPECT_EQ(r.err.find("file=libpng") != std::string::npos, c.loads) << c.args[2];
  }
#else
  GTEST_SKIP() << "libpng is linked in here";
#endif
}

TEST(EndToEnd, TextModeShots) {
  TempDir dir;
  const ProcessResult r =
      RunDemo(dir, {"--headless", "--script", "shot:t.txt,shot:t.png,esc", "text"});
  EXPECT_EQ(r.Status(), 0) << r.err;
  EXPECT_EQ(ReadFile(dir / "t.txt"), "HELLO\n" + std::string(24, '\n'));
  PngContents png;
  std::string error;
  ASSERT_TRUE(ReadPng(dir / "t.png", png, error)) << error;
  EXPECT_EQ(png.width, 720u);
  EXPECT_EQ(png.height, 400u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
}

TEST(EndToEnd, ATextShotOfGraphicsIsRefusedAndTheRunGoesOn) {
  TempDir dir;
  const ProcessResult r = RunDemo(dir, {"--headless", "--script=shot:a.txt,shot:b.png,esc"});
  EXPECT_EQ(r.Status(), 0);
  EXPECT_EQ(r.err.rfind("frontend_demo: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("a.txt"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "b.png"));
}

// A shot of the script that cannot be written ends the run there with code 2 and the reason:
// whoever runs the script relies on its files. The recording says where it ended.
TEST(EndToEnd, AShotThatCannotBeWrittenEndsTheRunWithCodeTwo) {
  TempDir dir;
  const ProcessResult r = RunDemo(
      dir, {"--headless", "--record", "r.rec", "--script", "shot:no/such/a.png,shot:b.png,esc"});
  EXPECT_EQ(r.Status(), 2);
  EXPECT_EQ(r.err, "frontend_demo: cannot write 'no/such/a.png': No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
  const std::string recording = ReadFile(dir / "r.rec");
  EXPECT_EQ(recording.substr(recording.rfind('\n', recording.size() - 2) + 1),
            "# the run ended with exit code 2\n");
}

TEST(EndToEnd, AUsedUpScriptEndsAsClosingTheWindow) {
  TempDir dir;
  EXPECT_EQ(RunDemo(dir, {"--headless", "--script", "wait:0.2"}).Status(), 3);
  EXPECT_EQ(RunDemo(dir, {"--headless", "--fps", "1000", "--script", "char:,,shot:c.png"}).Status(),
            3);
  EXPECT_TRUE(std::filesystem::exists(dir / "c.png"));
  // Headless without a script nothing will ever type: the run ends at its first idle point.
  EXPECT_EQ(RunDemo(dir, {"--headless"}).Status(), 3);
}

TEST(EndToEnd, FaultsInTheCommandLineEndWithCodeTwo) {
  TempDir dir;
  const ProcessResult bad = RunDemo(dir, {"--headless", "--script", "esc,jump"});
  EXPECT_EQ(bad.Status(), 2);
  EXPECT_EQ(bad.err,
            "frontend_demo: bad script step 'jump' (step 2): unknown key name"
            " (try 'frontend_demo --help')\n");
  EXPECT_EQ(bad.out, "");
  const ProcessResult shot = RunDemo(dir, {"--headless", "--script", "shot:a.gif"});
  EXPECT_EQ(shot.Status(), 2);
  EXPECT_NE(shot.err.find("'shot:a.gif' (step 1)"), std::string::npos) << shot.err;
  const ProcessResult unknown = RunDemo(dir, {"--bogus"});
  EXPECT_EQ(unknown.Status(), 2);
  EXPECT_EQ(unknown.err, "frontend_demo: unknown option '--bogus' (try 'frontend_demo --help')\n");
  EXPECT_EQ(RunDemo(dir, {"--fps", "0", "--headless"}).Status(), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A recorded run replays to the same end; a recording that cannot be replayed is refused in one
// line that names its line.
TEST(EndToEnd, RecordAndReplay) {
  TempDir dir;
  EXPECT_EQ(RunDemo(dir, {"--headless", "--record", "r.rec", "--script", "frames:3,esc"}).Status(),
            0);
  EXPECT_EQ(ReadFile(dir / "r.rec"), "zorbvelk session 1 frontend_demo " ZV_VERSION
                                     "\n--clock 12:00:00.00\n--fps 70\n--\nframes:3\nesc\n"
                                     "# the run ended with exit code 0\n");
  const ProcessResult replay = RunDemo(dir, {"--headless", "--replay", "r.rec"});
  EXPECT_EQ(replay.Status(), 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  // A malformed line refuses the whole file, even after the steps that the run would take.
  {
    std::ofstream edit(dir / "r.rec", std::ios::app);
    edit << "frames:x\n";
  }
  const ProcessResult bad = RunDemo(dir, {"--headless", "--replay", "r.rec"});
  EXPECT_EQ(bad.Status(), 2);
  EXPECT_EQ(bad.err,
            "frontend_demo: r.rec:8: bad step 'frames:x': frames takes a whole number "
            "of idle points\n");
  const ProcessResult missing = RunDemo(dir, {"--headless", "--replay", "none.rec"});
  EXPECT_EQ(missing.Status(), 2);
  EXPECT_EQ(missing.err, "frontend_demo: cannot read 'none.rec': No such file or directory\n");
  const ProcessResult directory = RunDemo(dir, {"--headless", "--replay", "."});
  EXPECT_EQ(directory.Status(), 2);
  EXPECT_EQ(directory.err, "frontend_demo: cannot read '.': Is a directory\n");
  const ProcessResult unwritable =
      RunDemo(dir, {"--headless", "--record", "no/such/dir.rec", "--script", "esc"});
  EXPECT_EQ(unwritable.Status(), 2);
  EXPECT_EQ(unwritable.err,
            "frontend_demo: cannot write 'no/such/dir.rec': No such file or directory\n");
}

// A session comes from elsewhere: a shot that points outside the reader's directory refuses the
// whole file before anything runs, and a replay replaces no file that is there (nor follows a
// link there), writing the next free name instead and saying so.
TEST(EndToEnd, AReplayWritesOnlyBesideItsReaderAndReplacesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "in");
  const std::string head = "zorbvelk session 1 frontend_demo 1\n-- text\n";
  for (const std::string& shot : {(dir / "abs.txt").string(), std::string("../up.txt")}) {
    std::ofstream(dir / "in" / "h.rec") << head << "shot:" << shot << "\nesc\n";
    ProcessLaunch launch = Demo(dir, {"--headless", "--replay", "h.rec"});
    launch.workingDir = dir / "in";
    const ProcessResult r = test::Run(launch);
    EXPECT_EQ(r.Status(), 2);
    EXPECT_EQ(r.err, "frontend_demo: h.rec:3: bad step 'shot:" + shot +
                         "': a recorded shot is a bare file name, without a directory\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "abs.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "up.txt"));

  std::ofstream(dir / "x.txt") << "mine\n";
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "y.txt");
  std::ofstream(dir / "r.rec") << head << "shot:x.txt\nshot:x.txt\nshot:y.txt\nesc\n"
                               << "# the run ended with exit code 0\n";
  const ProcessResult r = RunDemo(dir, {"--headless", "--replay", "r.rec"});
  EXPECT_EQ(r.Status(), 0);
  EXPECT_EQ(r.err,
            "frontend_demo: 'x.txt' is there already: the shot is written to 'x-1.txt'\n"
            "frontend_demo: 'x.txt' is there already: the shot is written to 'x-2.txt'\n"
            "frontend_demo: 'y.txt' is there already: the shot is written to 'y-1.txt'\n");
  EXPECT_EQ(ReadFile(dir / "x.txt"), "mine\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.txt"));
  for (const char* written : {"x-1.txt", "x-2.txt", "y-1.txt"}) {
    EXPECT_EQ(ReadFile(dir / written).rfind("HELLO\n", 0), 0u) << written;
  }
}

// The demo run by the shell, with its standard handles as redirections leave them: "$0" is
// the demo, "$@" the arguments.
ProcessLaunch ThroughShell(const TempDir& dir, const std::string& command,
                           const std::vector<std::string>& args) {
  ProcessLaunch launch = Demo(dir, args);
  launch.argv.insert(launch.argv.begin(), {"/bin/sh", "-c", command});
  return launch;
}

// Waits for child, killing it when it has not ended after limit; how long it took.
std::pair<ProcessResult, double> WaitAtMost(Process& child, std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> ended{false};
  std::thread watchdog([&] {
    while (!ended && std::chrono::steady_clock::now() - start < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) ::kill(child.pid(), SIGKILL);
  });
  ProcessResult result = child.Wait();
  ended = true;
  watchdog.join();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {result, took.count()};
}

// Writes each text into the FIFO at path for its next reader, one open each, a pause between
// them; stops waiting for a reader once stop is set. served counts the texts that a reader got.
void ServeFifo(const std::filesystem::path& path, const std::vector<std::string>& texts,
               const std::atomic<bool>& stop, std::atomic<int>& served) {
  for (const std::string& text : texts) {
    int fd = -1;
    while (fd < 0 && !stop) {
      fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // ENXIO while no reader has it open
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    ++served;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

// A session is read once, through the descriptor that was checked, whatever the file is: a FIFO
// that serves another session at its next open is not opened again, and one whose writer has
// gone or never came leaves the program free to end (by itself, or at once on SIGTERM); a pipe
// replays as a file does.
TEST(EndToEnd, ASessionFileIsReadOnceWhateverItIs) {
  TempDir dir;
  std::filesystem::create_directory(dir / "in");
  std::filesystem::create_directory(dir / "outside");
  const std::string good =
      "zorbvelk session 1 frontend_demo 1\n-- text\nshot:a.txt\nesc\n"
      "# the run ended with exit code 0\n";
  const std::string evil =
      "zorbvelk session 1 frontend_demo 1\n-- text\nshot:" + (dir / "outside" / "X.txt").string() +
      "\nesc\n";
  const std::filesystem::path fifo = dir / "in" / "s.rec";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    std::atomic<bool> stop{false};
    std::atomic<int> served{0};
    std::thread writer([&] { ServeFifo(fifo, {good, evil}, stop, served); });
    ProcessLaunch launch = Demo(dir, {"--headless", "--replay", "s.rec"});
    launch.workingDir = dir / "in";
    Process child(launch);
    const auto [result, took] = WaitAtMost(child, std::chrono::milliseconds(10000));
    // Time for a second open of the FIFO, if there were one.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    stop = true;
    writer.join();
    EXPECT_EQ(result.Status(), 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(served, 1);
    EXPECT_EQ(ReadFile(dir / "in" / "a.txt").rfind("HELLO\n", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
  }
  {
    // The writer wrote and went, and no other comes: the replay ends by itself.
    std::atomic<bool> stop{false};
    std::atomic<int> served{0};
    std::thread writer([&] { ServeFifo(fifo, {good}, stop, served); });
    ProcessLaunch launch = Demo(dir, {"--headless", "--replay", "s.rec"});
    launch.workingDir = dir / "in";
    Process child(launch);
    const auto [result, took] = WaitAtMost(child, std::chrono::milliseconds(10000));
    stop = true;
    writer.join();
    EXPECT_FALSE(result.signalled) << "still running after " << took << " s";
    EXPECT_EQ(result.Status(), 0) << result.err;
    EXPECT_EQ(served, 1);
  }
  {
    // No writer comes: SIGTERM ends the wait for one.
    ProcessLaunch launch = Demo(dir, {"--headless", "--replay", "s.rec"});
    launch.workingDir = dir / "in";
    Process child(launch);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(child.pid(), SIGTERM);
    const auto [result, took] = WaitAtMost(child, std::chrono::milliseconds(1000));
    EXPECT_TRUE(result.signalled && result.code == SIGTERM) << result.Status();
    EXPECT_LT(took, 1.0);
  }
  {
    // Through a pipe on standard input: read once, and replayed.
    ProcessLaunch launch = Demo(dir, {"--headless", "--replay", "/dev/stdin"});
    launch.workingDir = dir / "outside";
    launch.input = good;
    const ProcessResult r = test::Run(launch);
    EXPECT_EQ(r.Status(), 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "outside" / "a.txt").rfind("HELLO\n", 0), 0u);
  }
}

// --record onto the file being replayed, by its name or another, is refused before anything is
// written: the recording would empty it before a step of it is taken.
TEST(EndToEnd, ARecordingIsNeverWrittenOntoItsReplay) {
  TempDir dir;
  ASSERT_EQ(RunDemo(dir, {"--headless", "--record", "r.rec", "--script", "frames:3,esc"}).Status(),
            0);
  const std::string recording = ReadFile(dir / "r.rec");
  std::filesystem::create_hard_link(dir / "r.rec", dir / "hard.rec");
  std::filesystem::create_symlink("r.rec", dir / "soft.rec");
  for (const char* name : {"r.rec", "./r.rec", "hard.rec", "soft.rec"}) {
    const ProcessResult r = RunDemo(dir, {"--headless", "--replay", "r.rec", "--record", name});
    EXPECT_EQ(r.Status(), 2) << name;
    EXPECT_EQ(r.err, "frontend_demo: cannot record into '" + std::string(name) +
                         "': it is the file being replayed\n");
    EXPECT_EQ(ReadFile(dir / "r.rec"), recording) << name;
  }
  // Into another file it records as ever.
  const ProcessResult again =
      RunDemo(dir, {"--headless", "--replay", "r.rec", "--record", "again.rec"});
  EXPECT_EQ(again.Status(), 0) << again.err;
  EXPECT_EQ(ReadFile(dir / "again.rec"), recording);
}

// Started with standard error (or output) closed, the program's messages do not land in the file
// it opens next, the recording.
TEST(EndToEnd, ClosedStandardHandlesAreTheNullDevice) {
  for (const char* redirections : {"2>&-", ">&- 2>&-", "<&- >&- 2>&-"}) {
    TempDir dir;
    const ProcessResult r =
        test::Run(ThroughShell(dir, std::string("exec \"$0\" \"$@\" ") + redirections,
                               {"--headless", "--record", "r.rec", "--script", "shot:a.txt,esc"}));
    EXPECT_EQ(r.Status(), 0) << redirections;
    const std::string recording = ReadFile(dir / "r.rec");
    EXPECT_EQ(recording.find("frontend_demo:"), std::string::npos) << recording;
    EXPECT_EQ(recording.rfind("zorbvelk session 1 frontend_demo ", 0), 0u) << recording;
    EXPECT_EQ(RunDemo(dir, {"--headless", "--replay", "r.rec"}).Status(), 0) << redirections;
  }
}

// A recording cut short by a full disk (here: the file size limit) ends at its last whole line,
// and its replay says that it ends early; a device without end is refused at its first line.
TEST(EndToEnd, ARecordingCutShortEndsAtAWholeLineAndIsNoted) {
  TempDir dir;
  std::string script;
  for (int i = 0; i < 100; ++i) script += "up,frames:77,";
  script += "esc";
  ASSERT_EQ(RunDemo(dir, {"--headless", "--record", "whole.rec", "--script", script}).Status(), 0);
  const std::string whole = ReadFile(dir / "whole.rec");
  ASSERT_GT(whole.size(), 1024u);
  // One block of 512 bytes; the signal of a write past it is ignored, so that the write fails.
  const ProcessResult cut =
      test::Run(ThroughShell(dir, "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                             {"--headless", "--record", "cut.rec", "--script", script}));
  EXPECT_EQ(cut.Status(), 0);
  EXPECT_EQ(cut.err,
            "frontend_demo: the recording is incomplete: cannot write 'cut.rec': File "
            "too large\n");
  const std::string text = ReadFile(dir / "cut.rec");
  ASSERT_FALSE(text.empty());
  EXPECT_LE(text.size(), 512u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(whole.substr(0, text.size()), text);
  const ProcessResult replay = RunDemo(dir, {"--headless", "--replay", "cut.rec"});
  EXPECT_EQ(replay.Status(), 3);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(replay.err, "frontend_demo: cut.rec:" + std::to_string(lines) +
                            ": the recording ends early: its last line is not a run's end ('# "
                            "the run ended with exit code N')\n");

  const ProcessResult zero = RunDemo(dir, {"--headless", "--replay", "/dev/zero"});
  EXPECT_EQ(zero.Status(), 2);
  EXPECT_EQ(zero.err.rfind("frontend_demo: /dev/zero:1: a line longer than a recorded session has "
                           "('\\x00",
                           0),
            0u)
      << zero.err.substr(0, 200);
}

TEST(EndToEnd, HelpAndVersion) {
  TempDir dir;
  const ProcessResult help = RunDemo(dir, {"--help"});
  EXPECT_EQ(help.Status(), 0);
  EXPECT_EQ(help.out.rfind("Usage: frontend_demo [OPTION]... [MODE]\n", 0), 0u) << help.out;
  for (const char* option :
       {"--headless", "--script STEPS", "--clock HH:MM:SS", "--fps N", "--scale N", "--fullscreen",
        "--record FILE", "--replay FILE", "frames:N", "--help", "--version", "Modes:"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const ProcessResult version = RunDemo(dir, {"--version", "--headless"});
  EXPECT_EQ(version.Status(), 0);
  // The name and version, then the notice whole: who holds the copyright, the licence by its
  // name and the address of its text, and the warranty.
  EXPECT_EQ(version.out, "frontend_demo (ZORB VELK) " ZV_VERSION
                         "\n"
                         "A program of the ZORB VELK issue, rebuilt for today's machines.\n"
                         "Copyright (C) 2026 The ZORB VELK authors.\n"
                         "License GPL-2.0-or-later: GNU GPL version 2 or later "
                         "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_EQ(version.err, "");
  // A text that cannot be written is a fault, as any write is.
  for (const char* option : {"--help", "--version"}) {
    const ProcessResult full =
        test::Run(ThroughShell(dir, "exec \"$0\" \"$@\" >/dev/full", {option}));
    EXPECT_EQ(full.Status(), 2) << option;
    EXPECT_EQ(full.err,
              "frontend_demo: cannot write to standard output: No space left on device\n");
  }
}

TEST(EndToEnd, WithoutAWindowTheUserIsToldAboutHeadless) {
  TempDir dir;
  const ProcessResult r = RunDemo(dir, {"--script", "esc"});
  EXPECT_EQ(r.Status(), 2);
  EXPECT_EQ(r.err,
            "frontend_demo: cannot open a window: no display in the test; --headless runs "
            "without one\n");
}

TEST(EndToEnd, AnExceptionIsReportedNotThrown) {
  TempDir dir;
  const ProcessResult r = RunDemo(dir, {"--headless", "throw"});
  EXPECT_EQ(r.Status(), 70);
  EXPECT_NE(r.err.find("broken on purpose"), std::string::npos) << r.err;
}

TEST(EndToEnd, StandardInputToItsEnd) {
  TempDir dir;
  EXPECT_EQ(RunDemo(dir, {"--headless", "stdin"}).Status(), 0);
}

TEST(EndToEnd, TerminationEndsAsClosing) {
  TempDir dir;
  {
    // Idling in a long wait.
    Process child(Demo(dir, {"--headless", "--script", "wait:1000000", "ready"}));
    ASSERT_TRUE(WaitUntilReady(child));
    ::kill(child.pid(), SIGTERM);
    EXPECT_EQ(child.Wait().Status(), 3);
  }
  for (const int signal : {SIGINT, SIGHUP}) {
    // Blocked on standard input that never ends; a hang-up (the terminal went) is a request to
    // end as the others are.
    const HostPipe input;
    ProcessLaunch launch = Demo(dir, {"--headless", "stdin"});
    launch.stdinFd = input.ReadEnd();
    Process child(launch);
    ASSERT_TRUE(WaitUntilReady(child));
    ::kill(child.pid(), signal);
    EXPECT_EQ(child.Wait().Status(), 3) << signal;
  }
}

// --clock sets the PC's time of day at the start, and --fps the simulated clock's step: each idle
// point is 1/fps seconds. Without --clock a headless run starts at noon.
TEST(EndToEnd, ClockAndFpsSetTheTimeOfDay) {
  const struct {
    std::vector<std::string> options;
    const char* script;
    const char* shown;
  } cases[] = {
      {{}, "shot:t.txt,esc", "12:00:00.00"},
      {{"--clock", "23:59:58"}, "shot:t.txt,esc", "23:59:58.00"},
      // 2.5 seconds at 70 frames a second: 175 idle points.
      {{"--clock=23:59:58"}, "wait:2.5,shot:t.txt,esc", "00:00:00.50"},
      // At 100 frames a second an idle point is one hundredth.
      {{"--fps", "100", "--clock", "08:30:15"}, "space,space,space,shot:t.txt,esc", "08:30:15.03"},
      {{"--fps", "4", "--clock", "08:30:15"}, "space,space,space,shot:t.txt,esc", "08:30:15.75"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir dir;
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"--script", c.script, "clock"});
    const ProcessResult r = RunDemo(dir, args);
    EXPECT_EQ(r.Status(), 0) << r.err;
    const std::string shot = ReadFile(dir / "t.txt");
    EXPECT_EQ(shot.substr(0, shot.find('\n')), c.shown);
  }
}

}  // namespace
}  // namespace host
