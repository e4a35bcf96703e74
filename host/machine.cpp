// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/machine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/free_names.h"
#include "host/headless.h"
#include "host/named_line.h"
#include "host/os/os.h"
#include "host/printable_text.h"
#include "host/shot.h"
#include "pc/program_end.h"

namespace host {

namespace {

// How long a headless read of standard input idles on it before the reader looks again (at a
// quit request, among others). The bytes come in the host's time, not the simulated clock's.
constexpr pc::TimeNs kInputWatchNs = 100 * 1000000;

}  // namespace

namespace {

// The clock of a run: the host's steady one in a window, the simulated one headless.
std::unique_ptr<Clock> ClockOf(const RunDescription& run) {
  if (run.Headless()) return std::make_unique<SimulatedClock>(run.clock);
  return std::make_unique<RealClock>(run.clock);
}

}  // namespace

Machine::Machine(RunDescription run) : Machine(std::move(run), nullptr, nullptr) {}

Machine::Machine(RunDescription run, Frontend& frontend, std::unique_ptr<Clock> clock)
    : Machine(std::move(run), &frontend, std::move(clock)) {}

Machine::Machine(RunDescription run, Frontend* frontend, std::unique_ptr<Clock> clock)
    : pc::Pc(*this, run.host, run.dataDirs),
      run_(std::move(run)),
      ownFrontend_(frontend == nullptr && run_.Headless() ? std::make_unique<HeadlessFrontend>()
                                                          : nullptr),
      frontend_(frontend != nullptr ? frontend : (ownFrontend_ ? ownFrontend_.get() : run_.window)),
      clock_(clock ? std::move(clock) : ClockOf(run_)),
      title_(run_.program.title.empty() ? run_.program.name : run_.program.title) {
  if (run_.script) script_.emplace(*run_.script);
  heldTimeOfDayNs_ = clock_->TimeOfDayNs();
  frontend_->SetTitle(title_.Shown());
}

Machine::~Machine() {
  // The PC's DOS gives its open files back to this machine while it is whole: the PC is
  // destroyed after it, when it can no longer be called.
  dos().CloseAll();
}

// --- Idle points ------------------------------------------------------------------------------

void Machine::Idle() {
  if (run_.recorder) run_.recorder->IdlePointBegins();
  CheckClose();
  RunScriptSteps();
  Show();
  const bool frame = IdleUntil(clock_->NextDeadline());
  if (frame) clock_->DeadlineReached();
  if (!Recorded()) {
    if (frame) FrameReached();
    return;
  }
  // A recorded run's frames are its idle points, which a replay counts whatever the display did.
  FrameReached();
  if (!run_.replay) heldTimeOfDayNs_ = clock_->TimeOfDayNs();
  if (run_.recorder) run_.recorder->IdlePointEnds(heldTimeOfDayNs_);
}

bool Machine::IdleUntil(pc::TimeNs deadlineNs, int inputFd) {
  if (clock_->Simulated()) {
    HandleEvents(frontend_->Idle(0));
    return true;
  }
  for (;;) {
    const pc::TimeNs now = clock_->NowNs();
    if (now >= deadlineNs) {
      // Nothing more to wait for; what is already there is taken all the same, so that a
      // program behind time still hears its window.
      IdleFor(0, inputFd);
      return true;
    }
    if (IdleFor(deadlineNs - now, inputFd)) return clock_->NowNs() >= deadlineNs;
  }
}

bool Machine::IdleFor(pc::TimeNs forNs, int inputFd) {
  bool input = false;
  bool cut = false;
  if (inputFd >= 0) {
    // The window's events are taken as they come, between looks at the input.
    input = HostReadable(inputFd, forNs);
    cut = HandleEvents(frontend_->Idle(0));
  } else {
    cut = HandleEvents(frontend_->Idle(forNs));
  }
  return input || cut || closeRequested_ || QuitRequested();
}

bool Machine::HandleEvents(const FrontendEvents& events) {
  bool cut = false;
  for (const FrontendEvent& event : events) {
    switch (event.kind) {
      case FrontendEvent::Kind::kKey:
        // A replay's keyboard is its recording: the window's keys neither type nor wake.
        if (run_.replay) break;
        TypeWindowKey(event);
        cut = true;
        break;
      case FrontendEvent::Kind::kClose:
        closeRequested_ = true;
        cut = true;
        break;
      case FrontendEvent::Kind::kShotRequest:
        WriteRequestedShot();
        break;
    }
  }
  return cut;
}

void Machine::TypeWindowKey(const FrontendEvent& key) {
  // A key that gives the BIOS nothing (a Shift on its own) still ends the wait.
  const pc::KeyStroke stroke = TranslateKey(key.pos, key.mods, key.layoutChar);
  if (stroke.kind != pc::KeyStroke::Kind::kNone) TypeKey(stroke);
}

pc::TimeNs Machine::TimeOfDayNs() const {
  return Recorded() ? heldTimeOfDayNs_ : clock_->TimeOfDayNs();
}

void Machine::FrameReached() {
  vga().AdvanceDisplayFrame();  // the cursor and blinking characters count the display's frames
  RestoreTitleWhenDue();
}

bool Machine::QuitRequested() const {
  return run_.quitRequested && run_.quitRequested();
}

void Machine::CheckClose() {
  if (closeRequested_) StopProgram(RunEndCause::kWindowClosed);
  if (QuitRequested()) StopProgram(RunEndCause::kQuitRequested);
}

void Machine::StopProgram(RunEndCause cause) {
  if (run_.recorder) run_.recorder->Closed();
  endCause_ = cause;
  pc::EndRunningProgram(run_.program.closeExitCode);
}

void Machine::RunScriptSteps() {
  if (!script_) return;
  const ScriptRunner::Actions actions = script_->AtIdlePoint(clock_->NowNs());
  if (actions.timeOfDayNs) heldTimeOfDayNs_ = *actions.timeOfDayNs;
  for (const std::string& shot : actions.shots) WriteScriptShot(shot);
  for (const pc::KeyStroke& key : actions.keys) TypeKey(key);
  if (!actions.fault.empty()) {
    HostMessage(actions.fault);
    endCause_ = RunEndCause::kRecordingChanged;
    pc::EndRunningProgram(kRecordingChangedExitCode);
  }
  // A recorded session's close is the user's, as they closed the window.
  if (actions.close) StopProgram(RunEndCause::kWindowClosed);
  if (actions.exhausted) StopProgram(RunEndCause::kScriptEnded);
}

void Machine::TypeKey(const pc::KeyStroke& stroke) {
  keyboard().Deliver(stroke);
  if (run_.recorder) run_.recorder->Key(stroke);
}

void Machine::PresentIfChanged() {
  if (vga().Generation() == presentedGeneration_) return;
  frontend_->Present(CurrentFrame());
  presentedGeneration_ = frameGeneration_;
}

void Machine::Show() {
  PresentIfChanged();
  if (run_.video == nullptr || run_.video->Show(CurrentFrame(), clock_->SinceStartNs())) {
    return;
  }
  endCause_ = RunEndCause::kVideoFailed;
  pc::EndRunningProgram(kVideoFailedExitCode);
}

const pc::Frame& Machine::CurrentFrame() {
  if (vga().Generation() != frameGeneration_) {
    pc::Scanout(vga(), frame_);
    frameGeneration_ = vga().Generation();
  }
  return frame_;
}

// --- Standard input ---------------------------------------------------------------------------

std::optional<uint8_t> Machine::ReadStdinByte() {
  const int fd = run_.host.stdinFd;
  if (fd < 0) return std::nullopt;
  for (;;) {
    CheckClose();
    Show();
    if (HostReadable(fd, 0)) {
      uint8_t byte = 0;
      const int64_t n = ReadFromFile(fd, &byte, 1);
      if (n == 1) return byte;
      // ReadFromFile takes an interrupted read again; a descriptor that would block is awaited.
      if (n == 0 || errno != EAGAIN) return std::nullopt;
    }
    if (clock_->Simulated()) {
      IdleFor(kInputWatchNs, fd);  // no simulated time passes, and no frame
    } else if (IdleUntil(clock_->NextDeadline(), fd)) {
      // The frames go on while the input is awaited, so the display stays live.
      clock_->DeadlineReached();
      FrameReached();
    }
  }
}

// --- The host's files -----------------------------------------------------------------------

pc::HostFileOpen Machine::OpenHostFile(const std::string& dir, std::string_view name,
                                       uint8_t mode) {
  return OpenDosFile(dir, name, mode);
}

bool Machine::ReadHostFile(int file, std::span<uint8_t> buffer, size_t& got) {
  return ReadDosFile(file, buffer, got);
}

void Machine::CloseHostFile(int file) {
  CloseDosFile(file);
}

bool Machine::HostHandleIsConsole(int fd) const {
  return DosHandleIsConsole(fd);
}

std::optional<std::string> Machine::HostCurrentDirectory() const {
  return CurrentDirectoryName();
}

void Machine::WriteStdout(std::span<const uint8_t> bytes) {
  WriteAll(run_.host.stdoutFd, bytes);
}

// --- Messages and shots -----------------------------------------------------------------------

void Machine::HostMessage(std::string_view line) const {
  WriteNamedLine(run_.host.stderrFd, run_.program.name, line);
}

void Machine::LeaveStopMessage(std::string_view text) {
  // Each line as the screen shows it; the screen's blank lines carry nothing.
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    if (end > 0) {
      HostMessage(text.substr(0, end));
      stopMessage_ += std::string(text.substr(0, end)) + "\n";
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

void Machine::LeaveStopPrompt(std::string_view line) {
  HostMessage(line);
}

bool Machine::WriteShot(const std::string& path) {
  std::string error;
  if (WriteShotFile(CurrentFrame(), path, error)) return true;
  HostMessage(error);
  return false;
}

void Machine::WriteScriptShot(const std::string& path) {
  const std::string refusal = ShotRefusal(CurrentFrame(), path);
  if (!refusal.empty()) {
    HostMessage(refusal);
    return;
  }
  if (run_.replay ? !WriteReplayShot(path) : !WriteShot(path)) {
    endCause_ = RunEndCause::kShotFailed;
    pc::EndRunningProgram(kShotFailedExitCode);
  }
  // Recorded by the name that the step gave, so that a replay recorded again is the same file.
  if (run_.recorder) run_.recorder->Shot(path);
}

bool Machine::WriteReplayShot(const std::string& path) {
  std::string error;
  const std::optional<std::string> claimed = ClaimFreeShotName(path, error);
  if (!claimed) {
    HostMessage(error);
    return false;
  }
  if (*claimed != path) {
    HostMessage("'" + Printable(path) + "' is there already: the shot is written to '" +
                Printable(*claimed) + "'");
  }
  if (WriteShot(*claimed)) return true;
  RemoveShotFile(*claimed);
  return false;
}

// --- Shots the user asks for ------------------------------------------------------------------

void Machine::ShowInTitle(const std::string& message) {
  title_.ShowMessage(NamedLine(run_.program.name, message), NowNs());
  frontend_->SetTitle(title_.Shown());
}

void Machine::RestoreTitleWhenDue() {
  if (title_.MessageEnded(NowNs())) frontend_->SetTitle(title_.Shown());
}

void Machine::WriteRequestedShot() {
  // The outcome is shown in the window's title; a failure also goes to standard error.
  auto failed = [this](const std::string& error) {
    HostMessage(error);
    ShowInTitle(error);
  };
  // The first free name, claimed by creating it, so two shots never share a file.
  const auto nameOf = [this](int number) {
    char name[32];
    std::snprintf(name, sizeof name, "-%04d.png", number);
    return run_.program.name + name;
  };
  const FreeNumber free = ClaimFreeNumber(
      shotCounter_ + 1, 999999, [&nameOf](int number) { return ClaimShotFile(nameOf(number)); });
  if (free.failure == EEXIST) {
    failed("no free shot file name is left");
    return;
  }
  const std::string fileName = nameOf(free.number);
  if (free.failure != 0) {
    failed(CannotWriteShot(fileName, std::strerror(free.failure)));
    return;
  }
  shotCounter_ = free.number;
  std::string error;
  if (WriteShotFile(CurrentFrame(), fileName, error)) {
    if (run_.recorder) run_.recorder->Shot(fileName);
    ShowInTitle("saved " + fileName);
  } else {
    RemoveShotFile(fileName);
    failed(error);
  }
}

}  // namespace host
