// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Every screen of both programs, ended from outside: SIGINT, SIGTERM, SIGHUP, Ctrl+C typed at the
// terminal, and (in a window under a virtual X server) closing the window as a window manager
// does. Each run is on a pseudo-terminal of its own, the program's controlling terminal and its
// standard handles; the run must end with the run contract's code (the walker 0, the cover 255)
// (after the walker's fatal-error report, the error's code) and leave the terminal's settings
// exactly as they were before it started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/host_pipe.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kRoamerPath = std::string(ZV_BINARY_DIR) + "/roamer";
const std::string kCoverPath = std::string(ZV_BINARY_DIR) + "/zvkcover";
const std::string kFatalWalker = ZV_FATAL_WALKER;
const std::string kProbe = ZV_X_PROBE;

enum class Screen { kCover, kErrorPath, kCredits, kWalker, kFatalReport };
enum class Stimulus { kSigint, kSigterm, kSighup, kCtrlC, kCloseWindow };

struct ScreenSetup {
  const char* name;
  const std::string* program;
  std::vector<std::string> args;  // after the options; "READY" stands for the ready shot
  bool pictureIsDirectory;        // PLASPIC.DAT refused: the cover's error path
  const char* readyShot;          // written at an idle point on the screen
  int exitCode;
};

// Each script shoots the screen once it is on it (the shot tells the test to go on), then
// waits longer than any test runs.
ScreenSetup SetupOf(Screen screen) {
  switch (screen) {
    case Screen::kCover:
      return {"Cover", &kCoverPath, {"--script", "shot:READY,wait:99999", "0"},
              false,   "ready.png", 255};
    case Screen::kErrorPath:
      return {"ErrorPath", &kCoverPath, {"--script", "shot:READY,wait:99999", "0"},
              true,        "ready.txt", 255};
    case Screen::kCredits:
      return {"Credits", &kCoverPath, {"--script", "space,shot:READY,wait:99999", "0"},
              false,     "ready.txt", 255};
    case Screen::kWalker:
      return {"Walker", &kRoamerPath, {"--script", "shot:READY,wait:99999"}, false, "ready.png", 0};
    // The report has been written when its key wait is interrupted: the end is the report's,
    // with the error's code ("Out of DATA", 4), as when a key ends the wait.
    case Screen::kFatalReport:
      return {"FatalReport", &kFatalWalker, {"--script", "shot:READY,wait:99999"},
              false,         "ready.png",   4};
  }
  return {};
}

const char* StimulusName(Stimulus s) {
  switch (s) {
    case Stimulus::kSigint:
      return "Sigint";
    case Stimulus::kSigterm:
      return "Sigterm";
    case Stimulus::kSighup:
      return "Sighup";
    case Stimulus::kCtrlC:
      return "CtrlC";
    case Stimulus::kCloseWindow:
      return "CloseWindow";
  }
  return "";
}

struct Case {
  Screen screen;
  bool window;
  Stimulus stimulus;
};

std::string CaseName(const Case& c) {
  return std::string(SetupOf(c.screen).name) + (c.window ? "Window" : "Headless") +
         StimulusName(c.stimulus);
}

// Shown in test names and messages instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << CaseName(c);
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (Screen screen : {Screen::kCover, Screen::kErrorPath, Screen::kCredits, Screen::kWalker,
                        Screen::kFatalReport}) {
    for (Stimulus s :
         {Stimulus::kSigint, Stimulus::kSigterm, Stimulus::kSighup, Stimulus::kCtrlC}) {
      cases.push_back({screen, false, s});
      cases.push_back({screen, true, s});
    }
    cases.push_back({screen, true, Stimulus::kCloseWindow});
  }
  return cases;
}

// The output of a shell command, trailing line break removed.
std::string Capture(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

class ProgramEnds : public ::testing::TestWithParam<Case> {
 protected:
  // One virtual X server for the window cases, started by the first of them and ended by its
  // id after the last. A missing tool or a server that does not start is a fault of the test
  // machine, which fails the window cases: ./quickstart test installs Xvfb and xdotool.
  static void StartX() {
    if (xStarted_) return;
    xStarted_ = true;
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
      xFault_ = "Xvfb is not installed (the Debian package xvfb)";
      return;
    }
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
      xFault_ = "xdotool is not installed (the Debian package xdotool)";
      return;
    }
    test::HostPipe displayNumber;
    xvfb_ = fork();
    if (xvfb_ == 0) {
      // Descriptor 3 for -displayfd, without close-on-exec (dup2 onto itself would keep it).
      if (displayNumber.WriteEnd() == 3) {
        fcntl(3, F_SETFD, 0);
      } else {
        dup2(displayNumber.WriteEnd(), 3);
      }
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      // -noreset: a server that starts afresh when its last client leaves refuses the next
      // program that connects just then.
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    displayNumber.CloseWrite();
    std::string number;
    pollfd p{displayNumber.ReadEnd(), POLLIN, 0};
    char ch;
    while (poll(&p, 1, 10000) > 0 && read(displayNumber.ReadEnd(), &ch, 1) == 1 && ch != '\n') {
      number += ch;
    }
    if (number.empty()) {
      xFault_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
      xvfb_ = -1;
    }
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  // Reads what the program wrote to its terminal, so that it never blocks on a full one.
  void Drain() {
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0)
      output_.append(buffer, static_cast<size_t>(n));
  }

  // Waits up to limit for the child to end; its exit status, or -1.
  int WaitForExit(std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        Drain();
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return 1000 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      }
      Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  void Start(const Case& c, const ScreenSetup& setup) {
    if (setup.pictureIsDirectory) fs::create_directory(dir_ / "PLASPIC.DAT");
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);

    std::vector<std::string> args = {*setup.program};
    if (!c.window) args.push_back("--headless");
    for (const std::string& a : setup.args) {
      std::string arg = a;
      const size_t at = arg.find("READY");
      if (at != std::string::npos) arg.replace(at, 5, (dir_ / setup.readyShot).string());
      args.push_back(arg);
    }
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      dup2(slave_, 2);
      close(master_);
      close(slave_);
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      if (c.window) {
        setenv("DISPLAY", display_.c_str(), 1);
        // Under LeakSanitizer, the host's display libraries' own leaks are not the program's:
        // the window tests' list of them applies.
        const std::string lsan = std::string("suppressions=") + ZV_SOURCE_DIR +
                                 "/tests/window/lsan.supp:print_suppressions=0";
        setenv("LSAN_OPTIONS", lsan.c_str(), 1);
      } else {
        unsetenv("DISPLAY");
      }
      std::vector<char*> argv;
      argv.reserve(args.size() + 1);
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }

  // True once the program has shot its screen; false when it ended or took too long.
  bool WaitUntilOnScreen(const ScreenSetup& setup) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      if (fs::exists(dir_ / setup.readyShot)) return true;
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return false;
      }
      Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  bool CloseWindow(const ScreenSetup& setup) const {
    const std::string env = "DISPLAY=" + display_ + " ";
    const std::string title = fs::path(*setup.program).filename() == "zvkcover"
                                  ? "ZORB VELK #1 — cover"
                                  : "ZORB VELK #1 — walker";
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      const std::string ids =
          Capture(env + "xdotool search --pid " + std::to_string(child_) + " 2>/dev/null");
      size_t start = 0;
      while (start < ids.size()) {
        size_t stop = ids.find('\n', start);
        if (stop == std::string::npos) stop = ids.size();
        const std::string id = ids.substr(start, stop - start);
        start = stop + 1;
        if (Capture(env + "xdotool getwindowname " + id + " 2>/dev/null") == title) {
          return std::system((env + "'" + kProbe + "' close " + id).c_str()) == 0;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  static inline bool xStarted_ = false;
  static inline pid_t xvfb_ = -1;
  static inline std::string display_;
  static inline std::string xFault_;

  test::TempDir dir_;
  int master_ = -1, slave_ = -1;
  pid_t child_ = -1;
  termios before_{};
  std::string output_;
};

TEST_P(ProgramEnds, WithTheContractsCodeAndTheTerminalAsFound) {
  const Case& c = GetParam();
  // Without the window tests' X probe the build has no window to test (no window frontend, or
  // no X11 client library to build the probe with).
  if (c.window && kProbe.empty()) GTEST_SKIP() << "this build has no window tests' X probe";
  if (c.window) StartX();
  ASSERT_TRUE(!c.window || xFault_.empty()) << "no virtual X server: " << xFault_;
  ASSERT_TRUE(!c.window || !display_.empty()) << "no virtual X server: no display number";
  const ScreenSetup setup = SetupOf(c.screen);
  ASSERT_TRUE(fs::exists(*setup.program)) << *setup.program;

  Start(c, setup);
  ASSERT_TRUE(WaitUntilOnScreen(setup)) << "never reached the screen; it wrote: " << output_;

  switch (c.stimulus) {
    case Stimulus::kSigint:
      kill(child_, SIGINT);
      break;
    case Stimulus::kSigterm:
      kill(child_, SIGTERM);
      break;
    case Stimulus::kSighup:
      kill(child_, SIGHUP);
      break;
    case Stimulus::kCtrlC: {
      // The terminal's interrupt character: the line discipline signals the foreground group.
      const char interrupt = static_cast<char>(before_.c_cc[VINTR]);
      ASSERT_EQ(write(master_, &interrupt, 1), 1);
      break;
    }
    case Stimulus::kCloseWindow:
      ASSERT_TRUE(CloseWindow(setup)) << "no window to close";
      break;
  }

  const int code = WaitForExit(std::chrono::seconds(15));
  EXPECT_EQ(code, setup.exitCode) << "(-1: still running; 1000+N: killed by signal N); it wrote: "
                                  << output_;
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_TRUE(SameSettings(before_, after)) << "the terminal's settings changed";
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramEnds, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return CaseName(param.param);
                         });

}  // namespace
