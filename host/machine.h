// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One program's run on a PC: the PC the program sees (pc.h), and around it the host side that
// the program does not see. The frontend shows the screen and hands over the user's keys, the
// clock lets time pass, the script's steps are taken at the idle points, shots are written, and
// the host stops the program when the user closes the window, the script is used up or the host
// asks the program to end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/clock.h"
#include "host/frontend.h"
#include "host/run_description.h"
#include "host/script_runner.h"
#include "host/window_title.h"
#include "pc/pc.h"
#include "pc/pc_host.h"
#include "pc/scanout.h"

namespace host {

class Machine final : private pc::PcHost, public pc::Pc {
 public:
  // The machine of the run: in its window on the real clock, or headless on the simulated one,
  // each at the run's settings.
  explicit Machine(RunDescription run);
  // The machine of a run on frontend (which outlives it) with the clock given, whatever the
  // run's window: for tests that stand in for either.
  Machine(RunDescription run, Frontend& frontend, std::unique_ptr<Clock> clock);
  ~Machine() override;

  // An idle point: ends the run when the user closed the window, the host asked the program to
  // end or the script is used up; takes the script's next steps; shows a changed screen; then
  // idles on the frontend until the clock's next deadline, or less when the user types or
  // closes the window, and takes what the frontend hands back.
  void Idle() override;
  // One byte of the host's standard input, waiting for it with the display live; nothing at its
  // end, or when there is no standard input.
  std::optional<uint8_t> ReadStdinByte() override;
  // A stop message, a line at a time on the host's standard error after the program's name.
  void LeaveStopMessage(std::string_view text) override;
  void LeaveStopPrompt(std::string_view line) override;
  // The exit code of a run that ends because the window closed or the host asked it to end.
  void SetCloseExitCode(int code) override { run_.program.closeExitCode = code; }
  // The host's files for DOS (os.h), and the run's standard output.
  pc::HostFileOpen OpenHostFile(const std::string& dir, std::string_view name,
                                uint8_t mode) override;
  bool ReadHostFile(int file, std::span<uint8_t> buffer, size_t& got) override;
  void CloseHostFile(int file) override;
  bool HostHandleIsConsole(int fd) const override;
  std::optional<std::string> HostCurrentDirectory() const override;
  void WriteStdout(std::span<const uint8_t> bytes) override;

  // The clock's monotonic time, and the time since the run started.
  pc::TimeNs NowNs() const { return clock_->NowNs(); }
  pc::TimeNs SinceStartNs() const { return clock_->SinceStartNs(); }
  // The time of day the program reads now, in nanoseconds since midnight.
  pc::TimeNs TimeOfDayNs() const override;
  // The current screen, as the display gets it.
  const pc::Frame& CurrentFrame();
  // Writes the current screen to path (.png or .txt, as the run contract says); false with a
  // message on the host's standard error when it cannot.
  bool WriteShot(const std::string& path);
  // The lines of the stop messages and the host's notes that the program left, a line feed after
  // each, as they went to the host's standard error (without the prompts that asked for a key);
  // empty when it left none.
  const std::string& StopMessage() const { return stopMessage_; }
  // Why the host stopped the program; kProgram while it has not.
  RunEndCause EndCause() const { return endCause_; }

 private:
  // frontend and clock: the test's, or null for the run's own.
  Machine(RunDescription run, Frontend* frontend, std::unique_ptr<Clock> clock);

  // Idles on the frontend until deadlineNs, or on standard input (inputFd, when it is not -1)
  // with the frontend's events taken between looks. True when the deadline was reached; false
  // when a key, a close, a quit request or input to read cut the wait short, and the deadline
  // then stays for the next wait. Simulated time does not pass in the host: the wait takes
  // what the frontend already has, and the deadline is reached.
  bool IdleUntil(pc::TimeNs deadlineNs, int inputFd = -1);
  // Idles once, up to forNs, and takes what the frontend hands back; true when something
  // ended it that ends the wait (as IdleUntil says).
  bool IdleFor(pc::TimeNs forNs, int inputFd);
  // Acts on what the user did: types the keys, notes a close, writes the shots asked for. True
  // when a key or a close came, which end the wait; a shot does not.
  bool HandleEvents(const FrontendEvents& events);
  void TypeWindowKey(const FrontendEvent& key);
  // A shot the user asked for: the first free name in the current directory, its outcome shown
  // in the window's title.
  void WriteRequestedShot();

  // Every key that reaches the keyboard from the host (the window's, the script's) passes here.
  void TypeKey(const pc::KeyStroke& stroke);
  // Counts one frame of the display: each deadline of --fps that a wait reaches (headless,
  // every idle point reaches one), and in a recorded or replayed run every idle point.
  void FrameReached();
  void CheckClose();
  // Ends the program with its close exit code, as when the user closes the window; cause says
  // why.
  [[noreturn]] void StopProgram(RunEndCause cause);
  bool QuitRequested() const;
  void RunScriptSteps();
  // A shot of the script: one refused for the screen (a .txt in a graphics mode) is reported and
  // the run goes on; one that cannot be written ends the run with kShotFailedExitCode, since
  // whoever runs the script relies on its files.
  void WriteScriptShot(const std::string& path);
  // A replay's shot, written under the next free name when a file has the recorded one (see
  // ClaimFreeShotName): a recording comes from elsewhere and replaces nothing of its reader's.
  bool WriteReplayShot(const std::string& path);
  void PresentIfChanged();
  // The screen as the display shows it now: presented when it changed, and a frame of the video.
  // A video that cannot be written ends the run with kVideoFailedExitCode.
  void Show();
  // Recorded or replayed: the time of day moves at idle points only.
  bool Recorded() const { return run_.recorder != nullptr || run_.replay; }
  // Shows message in the window's title for a while (window_title.h).
  void ShowInTitle(const std::string& message);
  void RestoreTitleWhenDue();
  // One line on the host's standard error, after the program's name.
  void HostMessage(std::string_view line) const;

  RunDescription run_;
  std::unique_ptr<Frontend> ownFrontend_;  // a headless run's
  Frontend* frontend_;
  std::unique_ptr<Clock> clock_;
  std::optional<ScriptRunner> script_;
  WindowTitle title_;

  pc::Frame frame_;
  uint64_t frameGeneration_ = ~uint64_t{0};
  uint64_t presentedGeneration_ = ~uint64_t{0};
  bool closeRequested_ = false;
  RunEndCause endCause_ = RunEndCause::kProgram;
  int shotCounter_ = 0;
  pc::TimeNs heldTimeOfDayNs_ =
      0;  // recorded or replayed: the time of day since the last idle point
  std::string stopMessage_;
};

}  // namespace host
