// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/runner.h"

#include <utility>

#include "host/os/os.h"
#include "pc/startup.h"

namespace host {

Runner::Runner(std::unique_ptr<Frontend> window, std::vector<std::string> dataDirs,
               std::function<bool()> quitRequested, std::string startedAs)
    : window_(std::move(window)),
      dataDirs_(std::move(dataDirs)),
      quitRequested_(std::move(quitRequested)),
      startedAs_(std::move(startedAs)) {}

RunEnd Runner::Run(const pc::ProgramSpec& programSpec, const RunPlan& plan) {
  std::unique_ptr<Machine> machine = NewMachine(programSpec, plan);
#if defined(__cpp_exceptions)
  int code = 0;
  try {
    programSpec.body(*machine, plan.words);
  } catch (const pc::ProgramEnd& end) {
    code = end.code;
  }
  const RunEnd end = Ended(programSpec, plan, *machine, code);
#else
  pc::SetProgramEndHandler([&](int code) {
    if (plan.endsWithoutReturn) plan.endsWithoutReturn(Ended(programSpec, plan, *machine, code));
  });
  programSpec.body(*machine, plan.words);
  pc::SetProgramEndHandler({});
  const RunEnd end = Ended(programSpec, plan, *machine, 0);
#endif
  // The next program's machine is a fresh one: what this one held goes back to the system, so
  // that a run after another (the launcher's walker after the cover) does not carry it.
  machine.reset();
  ReturnFreeMemory();
  return end;
}

std::unique_ptr<Machine> Runner::NewMachine(const pc::ProgramSpec& programSpec,
                                            const RunPlan& plan) {
  // Headless is a runner without a window: no real keyboard and the simulated clock.
  const bool headless = window_ == nullptr;
  MachineConfig config;
  config.programName = programSpec.name;
  config.title = programSpec.title;
  config.closeExitCode = programSpec.closeExitCode;
  config.dataDirs = dataDirs_;
  config.script = plan.script;
  config.recorder = plan.recorder;
  config.replay = plan.replay;
  config.video = plan.video;
  config.quitRequested = quitRequested_;
  if (plan.script) {
    // A script is the keyboard: standard input is no handle of the run, so it is never read for
    // keys, whatever the caller left there.
    config.host.stdinFd = -1;
  } else if (headless) {
    // Headless, the real keyboard is not read: without a script the run is a script of no
    // steps, which ends at the first idle point as when the user closes the window.
    config.script = Script{};
  }
  // Nor is standard input read in a recorded run, whose keys are those that reach the keyboard.
  if (plan.recorder != nullptr) config.host.stdinFd = -1;

  std::unique_ptr<Machine> machine =
      headless ? std::make_unique<Machine>(std::move(config), plan.clock)
               : std::make_unique<Machine>(std::move(config), *window_,
                                           std::make_unique<RealClock>(plan.clock));
  if (plan.recorder != nullptr) {
    plan.recorder->BeginRun(programSpec.name, machine->TimeOfDayNs(), plan.clock.fps, plan.words);
  }
  if (plan.video != nullptr) plan.video->BeginRun(plan.clock.fps);
  return machine;
}

RunEnd Runner::Ended(const pc::ProgramSpec& programSpec, const RunPlan& plan, Machine& machine,
                     int code) {
  RunEndCause cause = machine.EndCause();
  // The screen that the program left is the video's last frame of the run.
  if (plan.video != nullptr &&
      !plan.video->EndRun(machine.CurrentFrame(), machine.SinceStartNs()) &&
      cause != RunEndCause::kVideoFailed) {
    cause = RunEndCause::kVideoFailed;
    code = kVideoFailedExitCode;
  }
  // The recording is whole before the box, which a quit request may end with the process.
  if (plan.recorder != nullptr) plan.recorder->EndRun(code);
  // A user who started the program from the desktop has no terminal to read why it stopped on:
  // the window shows the message before the run ends. One who closed the window or asked the
  // program to end has seen what they needed. SIGINT or SIGTERM while the box is up closes it,
  // and the run ends with the code it stopped with.
  if (window_ && cause == RunEndCause::kProgram && !machine.StopMessage().empty() &&
      !stderrIsTerminal_) {
    const std::function<bool()> never = [] { return false; };
    window_->ShowStopMessage(startedAs_.empty() ? programSpec.name : startedAs_,
                             machine.StopMessage(), quitRequested_ ? quitRequested_ : never);
  }
  return RunEnd{code, cause};
}

}  // namespace host
