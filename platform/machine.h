// The PC: owns the VGA, the video and keyboard BIOS, DOS, the text console, the clock and the
// frontend, and runs the idle points at which the program may wait, the script's steps run and
// the screen reaches the display.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/script.h"
#include "platform/keyboard.h"
#include "platform/scanout.h"
#include "platform/text_console.h"
#include "platform/vga.h"
#include "platform/video_bios.h"

namespace pc {

// How the host's standard handles look to DOS; set from the real descriptors by default.
struct HostHandles {
  int stdinFd = 0;
  int stdoutFd = 1;
  int stderrFd = 2;
  // Overrides of the device-information rule, for tests.
  std::optional<bool> stdinIsConsole;
  std::optional<bool> stdoutIsConsole;
};

struct MachineConfig {
  std::string programName = "pc";
  int fps = 70;
  DosTime startTime{12, 0, 0, 0};
  bool startTimeGiven = false;  // with a window and no --clock, the host's time of day
  Script script;                // empty: no script
  bool hasScript = false;
  int closeExitCode = 0;  // the exit code when the user closes the window
  std::vector<std::filesystem::path> dataDirs;
  HostHandles host;
};

// The host asked the program to end (SIGINT, SIGTERM); checked at idle points and while
// waiting for standard input.
extern std::atomic<bool> gHostQuitRequested;

class Machine final : private FrontendSink {
 public:
  Machine(MachineConfig config, std::unique_ptr<Frontend> frontend, std::unique_ptr<Clock> clock);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Vga& vga() { return vga_; }
  VideoBios& bios() { return bios_; }
  Keyboard& keyboard() { return keyboard_; }
  Dos& dos() { return *dos_; }
  TextConsole& console() { return console_; }
  const MachineConfig& config() const { return config_; }

  // An idle point: the program looked for a key and found none. Ends the program when the user
  // closed the window or the script is used up; runs the script's next steps; shows a changed
  // screen; then waits one frame (simulated or real).
  void Idle();

  // Blocking BIOS key read (AH=00h/10h): idles until a key is waiting.
  uint16_t WaitKey(bool enhanced);

  // One byte from the host's standard input, waiting for it; nothing at the end of input.
  // The display stays live while it waits.
  std::optional<uint8_t> ReadStdinByte();

  // Monotonic time and the time of day of the PC's clock.
  int64_t NowNs() const { return clock_->NowNs(); }
  DosTime TimeOfDay() const;

  // Copies a stop message to the host's standard error, so a terminal user sees why the window
  // closed.
  void CopyToHostStderr(std::string_view text);

  // The current screen, as the display gets it.
  const Frame& CurrentFrame();

  // Writes the current screen to path (.png or .txt, as the run contract says); false with a
  // message on the host's standard error when it cannot.
  bool WriteShot(const std::filesystem::path& path);

  // The exit code with which closing the window ends the program.
  void SetCloseExitCode(int code) { config_.closeExitCode = code; }

 private:
  void OnKey(KeyPos pos, Modifiers mods, char32_t layoutChar) override;
  void OnClose() override;
  void OnShotRequest() override;
  void RunScriptSteps();
  void PresentIfChanged();
  [[noreturn]] void EndAsClosed();
  void CheckClose();
  void WaitOneFrame();
  // Exact frame deadlines: frame n ends at pacingBaseNs_ + n * 1e9 / fps.
  int64_t Deadline(int64_t frames) const;
  int64_t PendingDeadline(int64_t nowNs);
  void FrameReached();

  MachineConfig config_;
  std::unique_ptr<Frontend> frontend_;
  std::unique_ptr<Clock> clock_;
  Vga vga_;
  VideoBios bios_;
  Keyboard keyboard_;
  std::unique_ptr<Dos> dos_;
  TextConsole console_;

  Frame frame_;
  uint64_t frameGeneration_ = ~uint64_t{0};
  uint64_t presentedGeneration_ = ~uint64_t{0};
  int64_t framePeriodNs_ = 0;
  int64_t nextDeadlineNs_ = 0;
  int64_t clockStartNs_ = 0;
  int64_t startTimeOfDayNs_ = 0;
  uint64_t idleCount_ = 0;
  int64_t pacingBaseNs_ = 0;
  int64_t pacingFrames_ = 0;
  bool eventArrived_ = false;

  ScriptRunner scriptRunner_;
  bool closeRequested_ = false;
  int shotCounter_ = 0;
};

}  // namespace pc
