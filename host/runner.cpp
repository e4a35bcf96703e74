// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/runner.h"

#include <functional>
#include <utility>

#include "host/os/os.h"

namespace host {

Runner::Runner(std::string startedAs) : startedAs_(std::move(startedAs)) {}

RunEnd Runner::Run(const RunDescription& run) {
  std::unique_ptr<Machine> machine = NewMachine(run);
  const auto ended = [this, &run, &machine](int code) { return Ended(run, *machine, code); };
  const RunEnd end = ended(RunBody(run, *machine, ended));
  // The next program's machine is a fresh one: what this one held goes back to the system, so
  // that a run after another (the launcher's walker after the cover) does not carry it.
  machine.reset();
  ReturnFreeMemory();
  return end;
}

std::unique_ptr<Machine> Runner::NewMachine(const RunDescription& run) {
  RunDescription own = run;
  if (run.script) {
    // A script is the keyboard: standard input is no handle of the run, so it is never read for
    // keys, whatever the caller left there.
    own.host.stdinFd = -1;
  } else if (run.Headless()) {
    // Headless, the real keyboard is not read: without a script the run is a script of no
    // steps, which ends at the first idle point as when the user closes the window.
    own.script = Script{};
  }
  // Nor is standard input read in a recorded run, whose keys are those that reach the keyboard.
  if (run.recorder != nullptr) own.host.stdinFd = -1;

  auto machine = std::make_unique<Machine>(std::move(own));
  if (run.recorder != nullptr) {
    run.recorder->BeginRun(run.program.name, machine->TimeOfDayNs(), run.clock.fps, run.words);
  }
  if (run.video != nullptr) run.video->BeginRun(run.clock.fps);
  return machine;
}

#if defined(__cpp_exceptions)
// The program's end comes back down its stack as pc::ProgramEnd.
int Runner::RunBody(const RunDescription& run, Machine& machine,
                    const std::function<RunEnd(int code)>& /*ended*/) {
  try {
    run.program.body(machine, run.words);
  } catch (const pc::ProgramEnd& end) {
    return end.code;
  }
  return 0;
}
#else
// Without exceptions the program's end cannot come back down its stack: the run is finished
// where the program stopped, and its end handed to the description's endsWithoutReturn.
int Runner::RunBody(const RunDescription& run, Machine& machine,
                    const std::function<RunEnd(int code)>& ended) {
  pc::SetProgramEndHandler([&](int code) {
    if (run.endsWithoutReturn) run.endsWithoutReturn(ended(code));
  });
  run.program.body(machine, run.words);
  pc::SetProgramEndHandler({});
  return 0;
}
#endif

RunEnd Runner::Ended(const RunDescription& run, Machine& machine, int code) {
  RunEndCause cause = machine.EndCause();
  // The screen that the program left is the video's last frame of the run.
  if (run.video != nullptr && !run.video->EndRun(machine.CurrentFrame(), machine.SinceStartNs()) &&
      cause != RunEndCause::kVideoFailed) {
    cause = RunEndCause::kVideoFailed;
    code = kVideoFailedExitCode;
  }
  // The recording is whole before the box, which a quit request may end with the process.
  if (run.recorder != nullptr) run.recorder->EndRun(code);
  // A user who started the program from the desktop has no terminal to read why it stopped on:
  // the window shows the message before the run ends. One who closed the window or asked the
  // program to end has seen what they needed. SIGINT or SIGTERM while the box is up closes it,
  // and the run ends with the code it stopped with.
  if (run.window != nullptr && cause == RunEndCause::kProgram && !machine.StopMessage().empty() &&
      !stderrIsTerminal_) {
    const std::function<bool()> never = [] { return false; };
    run.window->ShowStopMessage(startedAs_.empty() ? run.program.name : startedAs_,
                                machine.StopMessage(),
                                run.quitRequested ? run.quitRequested : never);
  }
  return RunEnd{code, cause};
}

}  // namespace host
