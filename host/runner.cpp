#include "host/runner.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <utility>

#include "pc/startup.h"

namespace pc {

namespace {

void ReturnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

Runner::Runner(RunnerSettings settings, std::unique_ptr<Frontend> window)
    : settings_(std::move(settings)), window_(std::move(window)) {}

RunEnd Runner::Run(const ProgramRun& program, const std::function<void(Pc&)>& body) {
  MachineConfig config;
  config.programName = program.name;
  config.title = program.title;
  config.closeExitCode = program.closeExitCode;
  config.dataDirs = settings_.dataDirs;
  config.script = program.script;
  config.recorder = settings_.recorder;
  config.replay = program.replay;
  if (program.script) {
    // A script is the keyboard: standard input is no handle of the run, so it is never read for
    // keys, whatever the caller left there.
    config.host.stdinFd = -1;
  } else if (settings_.headless) {
    // Headless, the real keyboard is not read: without a script the run is a script of no
    // steps, which ends at the first idle point as when the user closes the window.
    config.script = Script{};
  }
  // Nor is standard input read in a recorded run, whose keys are those that reach the keyboard.
  if (settings_.recorder != nullptr) config.host.stdinFd = -1;
  config.quitRequested = [this] { return quitSignals_.Requested(); };

  const ClockSettings& clock = program.clock ? *program.clock : settings_.clock;
  std::unique_ptr<Machine> machine =
      window_ ? std::make_unique<Machine>(std::move(config), *window_,
                                          std::make_unique<RealClock>(clock))
              : std::make_unique<Machine>(std::move(config), clock);
  if (settings_.recorder != nullptr) {
    settings_.recorder->BeginRun(program.name, machine->TimeOfDayNs(), clock.fps, program.words);
  }
  int code = 0;
  RunEndCause cause = RunEndCause::kProgram;
  try {
    body(*machine);
  } catch (const ProgramEnd& end) {
    code = end.code;
    cause = machine->EndCause();
  }
  // A user who started the program from the desktop has no terminal to read why it stopped on:
  // the window shows the message before the run ends. One who closed the window or asked the
  // program to end has seen what they needed.
  if (window_ && cause == RunEndCause::kProgram && !machine->StopMessage().empty() &&
      !settings_.stderrIsTerminal) {
    window_->ShowStopMessage(program.name, machine->StopMessage());
  }
  if (settings_.recorder != nullptr) settings_.recorder->EndRun(code);
  // The next program's machine is a fresh one: what this one held goes back to the system, so
  // that a run after another (the launcher's walker after the cover) does not carry it.
  machine.reset();
  ReturnFreeMemory();
  return RunEnd{code, cause};
}

}  // namespace pc
