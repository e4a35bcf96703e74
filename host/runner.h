// The host side of the programs' runs, which program_main drives: the frontend (the window, or
// none headless), how the clock runs, where DOS finds the data files, the quit signals; and the
// runs of programs, each on a fresh machine over that one frontend, one after another.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/frontend.h"
#include "host/host_system.h"
#include "host/machine.h"
#include "host/quit_signals.h"
#include "host/script.h"
#include "host/session_record.h"
#include "pc/pc.h"

namespace pc {

struct RunnerSettings {
  bool headless = false;  // the simulated clock; the real keyboard is not read
  ClockSettings clock;
  std::vector<std::filesystem::path> dataDirs;
  // --record: every run is recorded into it (not owned), a section each.
  SessionRecorder* recorder = nullptr;
  // Whether the user reads standard error on a terminal; if not, a program that stops with a
  // message in a window shows it in a box of the desktop too (Frontend::ShowStopMessage).
  bool stderrIsTerminal = StandardErrorIsTerminal();
};

// One program's run.
struct ProgramRun {
  std::string name;       // "roamer"
  int closeExitCode = 0;  // when the window is closed, the host asks it to end or its script ends
  std::optional<Script> script;
  bool replay = false;               // the script is a recorded session's run
  std::vector<std::string> words{};  // the program's own command line, for a recording
  // The clock of this run, when it is not the settings' (a replay's, from its recording).
  std::optional<ClockSettings> clock{};
  std::string title = {};  // the window's title: "ZORB VELK #1 — walker" (empty: the name)
};

// How one program's run ended: its exit code, and whether the program ended by itself or as
// closed (the window closed, the host asked it to end, its script was used up).
struct RunEnd {
  int code = 0;
  RunEndCause cause = RunEndCause::kProgram;
};

class Runner {
 public:
  // window: the frontend with a window, which every run shows; null for headless runs. The quit
  // signals are taken from here on.
  Runner(RunnerSettings settings, std::unique_ptr<Frontend> window);

  // Runs body on a fresh machine, from the program's start to its end; returns how it ended.
  RunEnd Run(const ProgramRun& program, const std::function<void(Pc&)>& body);

 private:
  RunnerSettings settings_;
  std::unique_ptr<Frontend> window_;
  QuitSignals quitSignals_;
};

}  // namespace pc
