#include "platform/runner.h"

#include <utility>

#include "platform/machine.h"
#include "platform/startup.h"

namespace pc {

Runner::Runner(RunnerSettings settings, std::unique_ptr<Frontend> window)
    : settings_(std::move(settings)), window_(std::move(window)) {}

int Runner::Run(const ProgramRun& program, const std::function<void(Pc&)>& body) {
  MachineConfig config;
  config.programName = program.name;
  config.closeExitCode = program.closeExitCode;
  config.dataDirs = settings_.dataDirs;
  config.script = program.script;
  if (program.script) {
    // A script is the keyboard: standard input is no handle of the run, so it is never read for
    // keys, whatever the caller left there.
    config.host.stdinFd = -1;
  } else if (settings_.headless) {
    // Headless, the real keyboard is not read: without a script the run is a script of no
    // steps, which ends at the first idle point as when the user closes the window.
    config.script = Script{};
  }
  config.quitRequested = [this] { return quitSignals_.Requested(); };

  const std::unique_ptr<Machine> machine =
      window_ ? std::make_unique<Machine>(std::move(config), *window_,
                                          std::make_unique<RealClock>(settings_.clock))
              : std::make_unique<Machine>(std::move(config), settings_.clock);
  try {
    body(*machine);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return 0;
}

}  // namespace pc
