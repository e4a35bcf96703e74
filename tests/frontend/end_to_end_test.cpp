// The demo program run as a child process through its command line, as a user or a test
// harness outside the project runs the programs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/scanout.h"
#include "platform/video_bios.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace pc {
namespace {

using test::PngContents;
using test::ReadFile;
using test::ReadPng;
using test::TempDir;

// Start forks and runs the demo with its output sent to log files, and Wait turns its end into one
// number. RunDemo joins the two and reads the logs back; the signal tests call the steps
// themselves so that they can act while the child runs. The logs lie in a directory apart from the
// working one, which therefore holds only what the demo wrote. The exit codes checked are 0 for a
// normal end, 2 for a start that is refused, 3 for closing and 70 for an exception.
struct Child {
  pid_t pid = -1;
  std::filesystem::path outPath, errPath;
};

// Starts the demo in dir with the given arguments; standard input is stdinFd, or /dev/null.
Child Start(const TempDir& dir, const TempDir& logs, const std::vector<std::string>& args,
            int stdinFd = -1) {
  Child child{-1, logs / "stdout.log", logs / "stderr.log"};
  // The child changes directory before execv, which does not search PATH, so this must be an
  // absolute path.
  std::vector<std::string> words = {ZV_FRONTEND_DEMO};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers lead into the strings of words, which must not change or go away before execv;
  // the list ends with a null pointer, as execv requires.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  child.pid = ::fork();
  if (child.pid == 0) {
    const int in = stdinFd >= 0 ? stdinFd : ::open("/dev/null", O_RDONLY);
    const int out = ::open(child.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(child.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 126 reports a failed set-up and 127 a failed execv, so neither looks like a code of the
    // demo. _exit leaves without running the exit handlers or flushing the buffers copied from the
    // test process.
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

// A child killed by a signal gives 128 plus the signal's number, so an unhandled SIGTERM (15)
// would show as 143 and not as the expected 3. A failed waitpid gives -1.
int Wait(const Child& child) {
  int status = 0;
  if (::waitpid(child.pid, &status, 0) != child.pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

struct Result {
  int code = -1;
  std::string out, err;
};

// The logs are read only after the child has ended, when they are complete, and are copied into
// the result because their directory goes away on return.
Result RunDemo(const TempDir& dir, const std::vector<std::string>& args) {
  TempDir logs;
  const Child child = Start(dir, logs, args);
  Result result;
  result.code = Wait(child);
  result.out = ReadFile(child.outPath);
  result.err = ReadFile(child.errPath);
  return result;
}

// Waits until the child has said "ready" on its standard error.
bool WaitUntilReady(const Child& child) {
  // Gives up after 1000 waits of 10 ms, about ten seconds.
  for (int i = 0; i < 1000; ++i) {
    if (ReadFile(child.errPath).find("ready") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(EndToEnd, AGraphicsShotThenEscape) {
  TempDir dir;
  const Result r = RunDemo(dir, {"--headless", "--script", "shot:a.png,esc"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  PngContents png;
  std::string error;
  ASSERT_TRUE(ReadPng(dir / "a.png", png, error)) << error;
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  // The second row starts with colours 1 to 8 and goes on with 0, which shows that the pixels are
  // stored as palette indexes.
  for (size_t x = 0; x < 10; ++x) EXPECT_EQ(png.pixels[320 + x], x < 8 ? x + 1 : 0) << x;
  EXPECT_EQ(png.pixels[0], 0);
  ASSERT_EQ(png.palette.size(), 256u);
  const std::array<DacEntry, 256>& dac = Mode13DefaultPalette();
  // The DAC holds six bits per colour and the PNG eight, so each component is compared after
  // widening.
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(png.palette[i],
              (std::array<uint8_t, 3>{Widen6(dac[i].r), Widen6(dac[i].g), Widen6(dac[i].b)}))
        << i;
  }
}

TEST(EndToEnd, TextModeShots) {
  TempDir dir;
  const Result r = RunDemo(dir, {"--headless", "--script", "shot:t.txt,shot:t.png,esc", "text"});
  EXPECT_EQ(r.code, 0) << r.err;
  // A text shot has 25 lines with trailing blanks removed: HELLO and 24 empty ones.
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
  const Result r = RunDemo(dir, {"--headless", "--script=shot:a.txt,shot:b.png,esc"});
  EXPECT_EQ(r.code, 0);
  // rfind with position 0 tests whether the message starts with the program's name.
  EXPECT_EQ(r.err.rfind("frontend_demo: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("a.txt"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  // The second shot shows that the script went on after the refused one.
  EXPECT_TRUE(std::filesystem::exists(dir / "b.png"));
}

TEST(EndToEnd, AUsedUpScriptEndsAsClosingTheWindow) {
  TempDir dir;
  EXPECT_EQ(RunDemo(dir, {"--headless", "--script", "wait:0.2"}).code, 3);
  // The first comma after "char:" is the character to type and the second ends the step, so the
  // shot is still taken.
  EXPECT_EQ(RunDemo(dir, {"--headless", "--fps", "1000", "--script", "char:,,shot:c.png"}).code, 3);
  EXPECT_TRUE(std::filesystem::exists(dir / "c.png"));
  // Headless without a script nothing will ever type: the run ends at its first idle point.
  EXPECT_EQ(RunDemo(dir, {"--headless"}).code, 3);
}

TEST(EndToEnd, FaultsInTheCommandLineEndWithCodeTwo) {
  TempDir dir;
  const Result bad = RunDemo(dir, {"--headless", "--script", "esc,jump"});
  // The whole script is checked before the run: the valid esc in front does not end the program
  // with 0. Steps are numbered from 1.
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err,
            "frontend_demo: bad script step 'jump' (step 2): unknown key name"
            " (try 'frontend_demo --help')\n");
  EXPECT_EQ(bad.out, "");
  const Result shot = RunDemo(dir, {"--headless", "--script", "shot:a.gif"});
  EXPECT_EQ(shot.code, 2);
  EXPECT_NE(shot.err.find("'shot:a.gif' (step 1)"), std::string::npos) << shot.err;
  const Result unknown = RunDemo(dir, {"--bogus"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.err, "frontend_demo: unknown option '--bogus' (try 'frontend_demo --help')\n");
  EXPECT_EQ(RunDemo(dir, {"--fps", "0", "--headless"}).code, 2);
  // None of the refused command lines may leave a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EndToEnd, HelpAndVersion) {
  TempDir dir;
  const Result help = RunDemo(dir, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: frontend_demo [OPTION]... [MODE]\n", 0), 0u) << help.out;
  for (const char* option : {"--headless", "--script STEPS", "--clock HH:MM:SS", "--fps N",
                             "--scale N", "--fullscreen", "--help", "--version", "Modes:"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The version is printed and the program ends with 0, where --headless alone would end with 3.
  const Result version = RunDemo(dir, {"--version", "--headless"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("frontend_demo (ZORB VELK) ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(EndToEnd, WithoutAWindowTheUserIsToldAboutHeadless) {
  TempDir dir;
  const Result r = RunDemo(dir, {"--script", "esc"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err,
            "frontend_demo: cannot open a window: no display in the test; --headless runs "
            "without one\n");
}

TEST(EndToEnd, AnExceptionIsReportedNotThrown) {
  TempDir dir;
  const Result r = RunDemo(dir, {"--headless", "throw"});
  // An exception that escaped would abort the child, and Wait would then return 134 for SIGABRT.
  EXPECT_EQ(r.code, 70);
  EXPECT_NE(r.err.find("broken on purpose"), std::string::npos) << r.err;
}

TEST(EndToEnd, StandardInputToItsEnd) {
  TempDir dir;
  // RunDemo gives the child /dev/null, so the input ends at the first read.
  EXPECT_EQ(RunDemo(dir, {"--headless", "stdin"}).code, 0);
}

TEST(EndToEnd, TerminationEndsAsClosing) {
  TempDir dir;
  {
    // Idling in a long wait.
    TempDir logs;
    const Child child = Start(dir, logs, {"--headless", "--script", "wait:1000000", "ready"});
    // The signal may be sent only after "ready"; sent sooner, it could arrive before the demo is
    // prepared for it and simply kill the child.
    ASSERT_TRUE(WaitUntilReady(child));
    ::kill(child.pid, SIGTERM);
    EXPECT_EQ(Wait(child), 3);
  }
  {
    // Blocked on standard input that never ends.
    int fds[2];
    // Nothing is written to the pipe and its write end stays open until the child has ended, so
    // the read gets neither data nor an end of file.
    ASSERT_EQ(::pipe(fds), 0);
    TempDir logs;
    const Child child = Start(dir, logs, {"--headless", "stdin"}, fds[0]);
    ASSERT_TRUE(WaitUntilReady(child));
    ::kill(child.pid, SIGINT);
    EXPECT_EQ(Wait(child), 3);
    ::close(fds[0]);
    ::close(fds[1]);
  }
}

}  // namespace
}  // namespace pc
