// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/machine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <deque>
#include <fstream>
#include <functional>

#include "host/headless.h"
#include "host/session_file.h"
#include "host/session_record.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/host_pipe.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_end.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

using test::ExitCodeOf;
using test::FakeFrontend;
using test::HeadlessMachine;
using test::HostPipe;
using test::PngContents;
using test::ReadFile;
using test::ReadPng;
using test::TempDir;

// Drives a whole Machine through its idle points, first with a simulated clock and then in a fake
// window on a clock moved by hand. Idle is the step on which the tests turn: it runs the script,
// presents changed frames, takes the window's events, lets a frame's time pass and ends the run
// when a close is due. The window tests queue events first, call Idle, and then look at the clock,
// the keyboard buffer and the files written. Some of them change the process's current directory,
// because shots and recordings are named relative to it, and have to change it back.
constexpr int64_t kSecond = 1000000000;

// Without text the script member keeps its default and nothing is parsed. That matters because a
// script that has been used up ends the run at the next idle point, while these tests idle freely
// without one.
RunDescription Config(std::string_view scriptText = {}) {
  RunDescription config;
  if (!scriptText.empty()) config.script = test::ParsedScript(scriptText);
  return config;
}

// Puts the time into an array, so that one EXPECT_EQ compares and prints the four fields together.
std::array<int, 4> Fields(const pc::DosTime& t) {
  return {t.hours, t.minutes, t.seconds, t.hundredths};
}

TEST(MachinePacing, IdlePointsAdvanceTheSimulatedClockExactly) {
  // Rates such as 7 and 999 do not divide a second evenly. Time has to be worked out from the
  // count of idle points: seven steps of 142857142 ns would end at 999999994, while 7 * kSecond /
  // 7 is exactly one second.
  for (int fps : {70, 7, 1000, 1, 999}) {
    auto machine = HeadlessMachine(Config(), ClockSettings{fps, {}});
    for (int64_t n = 1; n <= 3 * fps; ++n) {
      machine->Idle();
      ASSERT_EQ(machine->NowNs(), n * kSecond / fps) << fps << " fps, idle point " << n;
    }
  }
}

TEST(MachinePacing, TimeOfDayRunsFromTheStartTimeAndWrapsAtMidnight) {
  EXPECT_EQ(Fields(HeadlessMachine(Config())->dos().GetTime()), (std::array<int, 4>{12, 0, 0, 0}));
  // At 100 frames a second one idle point is one hundredth, so 99 of them reach 23:59:59.99 and
  // the next one wraps. The 6150 after that are 61.5 seconds, which gives 0:01:01.50.
  auto machine = HeadlessMachine(Config(), ClockSettings{100, pc::DosTime{23, 59, 59, 0}});
  for (int i = 0; i < 99; ++i) machine->Idle();
  EXPECT_EQ(Fields(machine->dos().GetTime()), (std::array<int, 4>{23, 59, 59, 99}));
  machine->Idle();
  EXPECT_EQ(Fields(machine->dos().GetTime()), (std::array<int, 4>{0, 0, 0, 0}));
  for (int i = 0; i < 6150; ++i) machine->Idle();
  EXPECT_EQ(Fields(machine->dos().GetTime()), (std::array<int, 4>{0, 1, 1, 50}));
}

// Two idle points follow each change. The first presents the frame, and the second must not,
// because the picture is still the same; so the count goes to 1 and then to 2. The mode change and
// the pixel written after it share one presentation.
TEST(Machine, StartsInTheColourTextModeAndPresentsOnlyChanges) {
  HeadlessFrontend frontend;
  auto machine = std::make_unique<Machine>(Config(), frontend, std::make_unique<SimulatedClock>());
  EXPECT_EQ(machine->bios().GetMode().mode, 3);
  EXPECT_TRUE(machine->CurrentFrame().textMode);
  machine->Idle();
  machine->Idle();
  EXPECT_EQ(frontend.Presented(), 1);
  machine->bios().SetMode(0x13);
  machine->vga().WriteWindow(0, 15);
  machine->Idle();
  machine->Idle();
  EXPECT_EQ(frontend.Presented(), 2);
  EXPECT_FALSE(machine->CurrentFrame().textMode);
  EXPECT_EQ(machine->CurrentFrame().pixels.at(0), 15);
}

TEST(MachineScript, AKeyAfterAWaitThenTheCloseCodeWhenTheScriptIsUsedUp) {
  RunDescription config = Config("wait:1,esc");
  config.program.closeExitCode = 255;
  auto machine = HeadlessMachine(std::move(config));
  int idlePoints = 0;
  while (!machine->keyboard().Peek(true)) {
    machine->Idle();
    // Peek leaves the key in the buffer for the check below. The limit stops the loop if the key
    // does not come.
    ASSERT_LT(++idlePoints, 1000);
  }
  // The wait started at the first idle point (time 0) and ended 70 frames later.
  EXPECT_EQ(idlePoints, 71);
  EXPECT_EQ(machine->keyboard().Take(true), 0x011B);
  EXPECT_EQ(ExitCodeOf([&] { machine->Idle(); }), 255);
}

// Half a second is 35 frames at 70 a second. The wait starts at the first idle point, so the key
// is typed at the 36th, and the clock then stands at the end of that frame.
TEST(MachineScript, WaitKeyIdlesUntilTheKeyIsTyped) {
  auto machine = HeadlessMachine(Config("wait:0.5,char:a"));
  EXPECT_EQ(machine->WaitKey(false), 0x1E61);
  EXPECT_EQ(machine->NowNs(), 36 * kSecond / 70);
}

TEST(MachineScript, ShotsAreTakenAndARefusedShotIsReported) {
  TempDir dir;
  HostPipe err;
  RunDescription config =
      Config("shot:" + (dir / "a.png").string() + ",shot:" + (dir / "a.txt").string() + ",char:x");
  config.program.name = "demo";
  config.host.stderrFd = err.WriteEnd();
  auto machine = HeadlessMachine(std::move(config));
  machine->bios().SetMode(0x13);
  // Pixels 0 to 9 get the colours 1 to 10, so the picture must hold 10 at pixel 9 and still 0 at
  // pixel 10.
  for (uint16_t x = 0; x < 10; ++x) machine->vga().WriteWindow(x, static_cast<uint8_t>(x + 1));
  machine->Idle();
  // One idle point ran the whole script: neither shot takes up a frame, and the refused one does
  // not stop the key after it.
  EXPECT_EQ(machine->keyboard().Take(false), 0x2D78);

  PngContents png;
  std::string error;
  ASSERT_TRUE(ReadPng(dir / "a.png", png, error)) << error;
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.pixels[9], 10);
  EXPECT_EQ(png.pixels[10], 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  const std::string message = err.ReadSome();
  EXPECT_EQ(message.rfind("demo: ", 0), 0u) << message;
  EXPECT_NE(message.find("a.txt"), std::string::npos) << message;
  EXPECT_NE(message.find("graphics mode"), std::string::npos) << message;
}

TEST(Machine, AHostQuitEndsAsClosedAtTheNextIdlePoint) {
  bool quit = false;
  RunDescription config = Config();
  config.program.closeExitCode = 7;
  // The lambda holds a reference, so the machine sees the change made to the flag after it was
  // built. The first Idle, with the flag still false, must return as usual.
  config.quitRequested = [&quit] { return quit; };
  auto machine = HeadlessMachine(std::move(config));
  machine->Idle();
  quit = true;
  EXPECT_EQ(ExitCodeOf([&] { machine->Idle(); }), 7);
}

TEST(Machine, StandardInputAndErrorAreTheHosts) {
  HostPipe in;
  HostPipe err;
  RunDescription config = Config();
  config.host.stdinFd = in.ReadEnd();
  config.host.stderrFd = err.WriteEnd();
  auto machine = HeadlessMachine(std::move(config));
  in.Put("ab");
  // With the write end closed, the pipe gives its two bytes and then the end of input. The second
  // read at the end shows that it can be repeated.
  in.CloseWrite();
  EXPECT_EQ(machine->ReadStdinByte(), uint8_t{'a'});
  EXPECT_EQ(machine->ReadStdinByte(), uint8_t{'b'});
  EXPECT_EQ(machine->ReadStdinByte(), std::nullopt);
  EXPECT_EQ(machine->ReadStdinByte(), std::nullopt);
  // A stop message as the screen shows it: a line each after the program's name, the screen's
  // blank lines left out.
  machine->LeaveStopMessage("\r\nstopped\r\n");
  machine->LeaveStopMessage("one\r\ntwo");
  EXPECT_EQ(err.ReadSome(), "pc: stopped\npc: one\npc: two\n");
}

TEST(Machine, WithoutAStandardInputTheReadEndsAtOnce) {
  RunDescription config = Config("wait:1");
  config.host.stdinFd = -1;
  auto machine = HeadlessMachine(std::move(config));
  EXPECT_EQ(machine->ReadStdinByte(), std::nullopt);
  // The clock still at 0 shows that the read came back without passing through an idle point.
  EXPECT_EQ(machine->NowNs(), 0);
}

// --- A window, played by a fake frontend on a hand-moved clock ------------------------------

// A real clock whose time moves only when the test (or the fake window's wait) moves it.
class ManualClock final : public RealClock {
 public:
  explicit ManualClock(const ClockSettings& settings) : RealClock(settings, 0) {}
  int64_t NowNs() const override { return now; }
  // Public, because tests set it directly and MakeWindowed's passTime adds the waited time to it.
  int64_t now = 0;
};

// The clock pointer does not own; the machine owns the clock, so the pointer is good for as long
// as the machine lives. Members are destroyed in reverse order, so the machine goes before the
// window it was given by reference.
struct Windowed {
  ManualClock* clock = nullptr;
  std::unique_ptr<FakeFrontend> window;
  std::unique_ptr<Machine> machine;
};

// A machine in a fake window whose waits with nothing to hand back let their time pass.
Windowed MakeWindowed(RunDescription config, const ClockSettings& settings = {}) {
  auto clock = std::make_unique<ManualClock>(settings);
  // The raw pointer has to be taken here, before the clock is moved into the machine and the local
  // pointer becomes null.
  Windowed w{clock.get(), std::make_unique<FakeFrontend>(), nullptr};
  // Refers to the field inside the clock object, not to the local pointer. The object stays where
  // it is on the heap when its ownership moves, so the reference remains good after this function
  // returns.
  w.window->passTime = [&now = clock->now](pc::TimeNs forNs) { now += forNs; };
  w.machine = std::make_unique<Machine>(std::move(config), *w.window, std::move(clock));
  return w;
}

TEST(MachineWindow, AKeyEndsTheWaitAndTheFrameKeepsItsDeadline) {
  RunDescription config = Config();
  config.program.name = "roamer";
  Windowed w = MakeWindowed(std::move(config));
  EXPECT_EQ(w.window->Title(), "roamer");
  w.window->QueueKey(KeyPos::kEscape);
  // The key cuts this wait short at time 0 without moving the frame's deadline. The next Idle
  // therefore ends at one frame, not at two, and the one after that keeps to the same grid.
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, 0);  // woken by the key, not by the frame's end
  EXPECT_EQ(w.window->presented, 1);
  EXPECT_EQ(w.window->widths.back(), 720);
  EXPECT_EQ(w.machine->keyboard().Take(true), 0x011B);
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, kSecond / 70);
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, 2 * kSecond / 70);
  EXPECT_EQ(w.window->presented, 1);
}

TEST(MachineWindow, ALateProgramIsResynchronised) {
  Windowed w = MakeWindowed(Config());
  w.machine->Idle();
  // A whole second is too much to catch up: the next wait is one full frame counted from the
  // present time, and the later deadlines follow from there.
  w.clock->now += kSecond;  // the program was busy for a second
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, kSecond / 70 + kSecond + kSecond / 70);
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, kSecond / 70 + kSecond + 2 * kSecond / 70);
  // A little late is caught up instead.
  w.clock->now += kSecond / 70 / 2;
  // Half a frame late, the wait takes just the half that is left, and the third deadline after the
  // restart is met exactly.
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, kSecond / 70 + kSecond + 3 * kSecond / 70);
}

// The close arrives during the first Idle's wait, and that call still returns. The second one ends
// the run.
TEST(MachineWindow, ClosingEndsTheRunAtTheNextIdlePoint) {
  RunDescription config = Config();
  config.program.closeExitCode = 255;
  Windowed w = MakeWindowed(std::move(config));
  w.window->QueueClose();
  w.machine->Idle();
  EXPECT_EQ(ExitCodeOf([&] { w.machine->Idle(); }), 255);
}

TEST(MachineWindow, ClosingWhileInputWaitsEndsTheRun) {
  HostPipe in;
  RunDescription config = Config();
  config.program.closeExitCode = 3;
  config.host.stdinFd = in.ReadEnd();
  Windowed w = MakeWindowed(std::move(config));
  // An empty batch is a wait that hands back nothing, so the read goes round once more before the
  // close arrives. The pipe holds no byte yet, so the close alone can end this read.
  w.window->Queue({});
  w.window->QueueClose();
  EXPECT_EQ(ExitCodeOf([&] { w.machine->ReadStdinByte(); }), 3);
  EXPECT_EQ(w.window->presented, 1) << "the screen stays live while input waits";
  in.Put("z");
  // The second machine reads from the same pipe; the first run took nothing from it, so the byte
  // put in now is the first one.
  Windowed w2 = MakeWindowed([&] {
    RunDescription c = Config();
    c.host.stdinFd = in.ReadEnd();
    return c;
  }());
  EXPECT_EQ(w2.machine->ReadStdinByte(), uint8_t{'z'});
}

TEST(MachineWindow, ShotRequestsTakeTheFirstFreeNames) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory belongs to the whole process, so it is put back before the results are
  // checked.
  std::filesystem::current_path(dir.path());
  {
    // Takes the first number. The inner block closes the file, and so flushes it, before a shot
    // looks for a free name.
    std::ofstream keep("pc-0001.png");
    keep << "keep";
  }
  {
    Windowed w = MakeWindowed(Config());
    w.window->QueueShotRequest();
    w.window->QueueShotRequest();
    w.machine->Idle();
  }
  std::filesystem::current_path(before);
  EXPECT_EQ(ReadFile(dir / "pc-0001.png"), "keep");
  for (const char* name : {"pc-0002.png", "pc-0003.png"}) {
    PngContents png;
    std::string error;
    ASSERT_TRUE(ReadPng(dir / name, png, error)) << name << ": " << error;
    EXPECT_EQ(png.width, 720u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pc-0004.png"));
}

// A key that the window hands over while idle point k waits is recorded at idle point k, and the
// replay types it at idle point k, before that idle point's wait: either way the program's next
// look finds it. Each idle point is a frame of the display in both, a wait cut short by a key
// included.
TEST(MachineWindow, AKeyOfTheWindowIsRecordedAndReplayedAtTheIdlePointOfItsWait) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::string error;
  std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Create("w.rec", "pc", "1", error);
  ASSERT_TRUE(recorder) << error;
  RunDescription config = Config();
  config.program.closeExitCode = 5;
  config.recorder = recorder.get();
  Windowed w = MakeWindowed(std::move(config), ClockSettings{70, pc::DosTime{12, 0, 0, 0}});
  // Comes after MakeWindowed because the start time is asked of the machine; it becomes the
  // "--clock 12:00:00.00" line of the recording.
  recorder->BeginRun("pc", w.machine->TimeOfDayNs(), 70, {});
  w.machine->Idle();
  w.machine->Idle();
  w.window->Queue({
      FrontendEvent::Key(KeyPos::kUp),
      FrontendEvent::Key(KeyPos::kLeftShift),  // stores nothing
      FrontendEvent::Key(KeyPos::kA),
  });
  w.machine->Idle();  // idle point 2, cut short by the keys
  EXPECT_EQ(w.clock->now, 2 * kSecond / 70);
  // Three idle points count as three frames of the display, although the clock has moved by two:
  // frames follow idle points, not time.
  EXPECT_EQ(w.machine->vga().DisplayFrame(), 3u);
  EXPECT_EQ(w.machine->keyboard().Count(), 2);
  w.machine->Idle();
  w.window->QueueShotRequest();
  w.machine->Idle();  // 4
  w.window->QueueClose();
  w.machine->Idle();                                     // 5
  EXPECT_EQ(ExitCodeOf([&] { w.machine->Idle(); }), 5);  // 6
  recorder->EndRun(5);
  const std::string recording = ReadFile("w.rec");
  // Idle points are counted from 0. The first frames:2 passes points 0 and 1, so "up" falls on
  // point 2, and frames:0 keeps "char:a" on the same one. The shot is two points further on, at 4,
  // and the close at 6, where the run ended, not at 5, where the window sent it.
  EXPECT_EQ(recording,
            "zorbvelk session 1 pc 1\n--clock 12:00:00.00\n--fps 70\n--\n"
            "frames:2\nup\nframes:0\nchar:a\n"
            "frames:2\nshot:pc-0001.png\n"
            "frames:2\nclose\n"
            "# the run ended with exit code 5\n");

  const std::optional<Session> session = ParseSession(recording, "w.rec", error);
  ASSERT_TRUE(session) << error;
  // With the old picture gone, the file found later must come from the replay, and its number is
  // free again.
  std::filesystem::remove("pc-0001.png");
  RunDescription replay = Config();
  replay.program.closeExitCode = 5;
  replay.script = session->runs.at(0).steps;
  replay.replay = true;
  std::unique_ptr<Machine> machine = HeadlessMachine(std::move(replay));
  machine->Idle();
  machine->Idle();
  EXPECT_EQ(machine->keyboard().Count(), 0);
  // This is idle point 2. Both keys have to be there after this one call, as they were in the
  // recorded run.
  machine->Idle();
  EXPECT_EQ(machine->keyboard().Take(true), 0x48E0);
  EXPECT_EQ(machine->keyboard().Take(true), 0x1E61);
  machine->Idle();
  machine->Idle();
  EXPECT_TRUE(std::filesystem::exists("pc-0001.png"));
  machine->Idle();
  EXPECT_EQ(ExitCodeOf([&] { machine->Idle(); }), 5);
  std::filesystem::current_path(before);
}

// What the window hands back from one wait is taken whole and in its order: both keys typed as
// they came, the shot written, and the close ends the run at the next idle point, the keys
// before it kept. (A recording lists an idle point's shots before its keys.)
TEST(MachineWindow, TheEventsOfOneWaitAreTakenInTheirOrder) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::string error;
  std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Create("w.rec", "pc", "1", error);
  ASSERT_TRUE(recorder) << error;
  RunDescription config = Config();
  config.program.closeExitCode = 4;
  config.recorder = recorder.get();
  Windowed w = MakeWindowed(std::move(config), ClockSettings{70, pc::DosTime{12, 0, 0, 0}});
  recorder->BeginRun("pc", w.machine->TimeOfDayNs(), 70, {});
  // One batch holds all four events, and the close comes last. The Idle that receives it still
  // returns, so the keys can be read before the run ends.
  w.window->Queue({FrontendEvent::Key(KeyPos::kUp), FrontendEvent::ShotRequest(),
                   FrontendEvent::Key(KeyPos::kA), FrontendEvent::Close()});
  w.machine->Idle();
  EXPECT_EQ(w.clock->now, 0);  // the keys cut the wait short
  EXPECT_EQ(w.machine->keyboard().Take(true), 0x48E0);
  EXPECT_EQ(w.machine->keyboard().Take(true), 0x1E61);
  EXPECT_EQ(ExitCodeOf([&] { w.machine->Idle(); }), 4);
  recorder->EndRun(4);
  // There is no frames line before "close", which puts it on the idle point after the keys. The
  // frames:0 is what keeps the second key together with the first.
  EXPECT_EQ(ReadFile("w.rec"),
            "zorbvelk session 1 pc 1\n--clock 12:00:00.00\n--fps 70\n--\n"
            "shot:pc-0001.png\nup\nframes:0\nchar:a\n"
            "close\n"
            "# the run ended with exit code 4\n");
  EXPECT_TRUE(std::filesystem::exists("pc-0001.png"));
  std::filesystem::current_path(before);
}

// A replay in the window takes no keys from it.
TEST(MachineWindow, AReplayTypesNoKeysOfTheWindow) {
  // The script still has frames to wait for at the first idle point, so the run does not end
  // before the buffer is looked at.
  RunDescription config = Config("frames:5");
  config.replay = true;
  Windowed w = MakeWindowed(std::move(config));
  w.window->QueueKey(KeyPos::kUp);
  w.machine->Idle();
  EXPECT_EQ(w.machine->keyboard().Count(), 0);
}

// F12 says what it did in the window's title for two seconds, and a failure on standard error
// too.
TEST(MachineWindow, AShotsOutcomeStandsInTheTitleForTwoSeconds) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  HostPipe err;
  RunDescription config = Config();
  config.program.name = "roamer";
  config.program.title = "ZORB VELK #1 — walker";
  config.host.stderrFd = err.WriteEnd();
  Windowed w = MakeWindowed(std::move(config));
  EXPECT_EQ(w.window->Title(), "ZORB VELK #1 — walker");
  w.window->QueueShotRequest();
  w.machine->Idle();
  EXPECT_EQ(w.window->Title(), "roamer: saved roamer-0001.png");
  while (w.clock->now < 2 * kSecond - 2 * kSecond / 70) w.machine->Idle();
  // The loop above stops within two frames of the two seconds, while the message must still stand.
  // The next loop passes that time, and the program's own title must be back.
  EXPECT_EQ(w.window->Title(), "roamer: saved roamer-0001.png");
  while (w.clock->now < 2 * kSecond) w.machine->Idle();
  EXPECT_EQ(w.window->Title(), "ZORB VELK #1 — walker");

  // The current directory is gone: nothing can be written there, not even by root.
  std::filesystem::create_directory(dir / "gone");
  // The process stands in the directory while it is removed, so creating a file there fails. The
  // expected name has number 0002 although this directory holds no 0001: the count goes on from
  // the last shot.
  std::filesystem::current_path(dir / "gone");
  std::filesystem::remove(dir / "gone");
  w.window->QueueShotRequest();
  w.machine->Idle();
  // Done before the checks, so that the process has a valid directory again whatever they find.
  std::filesystem::current_path(before);
  const std::string why = "cannot write 'roamer-0002.png': No such file or directory";
  EXPECT_EQ(w.window->Title(), "roamer: " + why);
  EXPECT_EQ(err.Drain(), "roamer: " + why + "\n");
}

TEST(MachineWindow, WithoutAClockTheTimeOfDayIsTheHosts) {
  // The realtime clock the machine reads, not time(), which may trail it by a tick.
  const auto hostSeconds = [] {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t now = ts.tv_sec;
    tm local{};
    localtime_r(&now, &local);
    return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  };
  // The host's time is read on both sides of the machine's, which must then lie between the two
  // whatever the delay. Across midnight the second reading would be the smaller one, so the
  // comparison is skipped.
  const int before = hostSeconds();
  Windowed w = MakeWindowed(Config());
  const pc::DosTime t = w.machine->dos().GetTime();
  const int after = hostSeconds();
  const int seconds = (t.hours * 60 + t.minutes) * 60 + t.seconds;
  if (after >= before) {  // not across midnight
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
  }
  // A start time in the settings takes the place of the host's time of day.
  const Windowed given = MakeWindowed(Config(), ClockSettings{70, pc::DosTime{6, 7, 8, 0}});
  EXPECT_EQ(given.machine->dos().GetTime().minutes, 7);
}

}  // namespace
}  // namespace host
