/*
 * Runs a program's emulated PC from its idle points: while the program waits for a key, Idle
 * checks for closing, takes script steps, shows a changed picture and lets display time pass. The
 * key wait and the real-time wait for standard input share one frame count, for which
 * PendingDeadline picks the next frame time and FrameReached counts it. Frontend callbacks deliver
 * keys, write shots or set flags, and the next CheckClose turns a close flag into a ProgramEnd
 * exception.
 */
#include "platform/machine.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/frontend/headless.h"
#include "platform/frontend/shot.h"
#include "platform/startup.h"

namespace pc {

// Nothing here clears this flag, so once it is true every CheckClose throws.
std::atomic<bool> gHostQuitRequested{false};

namespace {

constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kNsPerDay = int64_t{86400} * kNsPerSecond;
// A program this many frames late has been busy, not slow: pacing starts afresh from now
// instead of racing through the missed frames.
constexpr int64_t kResyncFrames = 4;
// How often a headless wait for standard input looks at the quit flag.
constexpr int kHeadlessPollMs = 100;

int64_t TimeOfDayToNs(const DosTime& t) {
  return ((int64_t{t.hours} * 60 + t.minutes) * 60 + t.seconds) * kNsPerSecond +
         int64_t{t.hundredths} * (kNsPerSecond / 100);
}

int64_t HostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  return ((int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * kNsPerSecond +
         now.tv_nsec;
}

// Loops because write may take only part of the text. An error other than EINTR drops the rest
// silently, as there is nowhere left to report it.
void WriteAllTo(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

Machine::Machine(MachineConfig config, std::unique_ptr<Frontend> frontend,
                 std::unique_ptr<Clock> clock)
    : config_(std::move(config)),
      frontend_(std::move(frontend)),
      clock_(std::move(clock)),
      bios_(vga_),
      dos_(std::make_unique<Dos>(*this)),
      console_(*this) {
  // The defaults must be in place before the clock and RealTime are consulted below.
  if (!frontend_) frontend_ = std::make_unique<HeadlessFrontend>();
  if (!clock_) clock_ = std::make_unique<SimulatedClock>();
  // Deadline divides by fps, so zero must not get through; the upper bound keeps a frame at 1 ms
  // or longer.
  if (config_.fps < 1) config_.fps = 1;
  if (config_.fps > 1000) config_.fps = 1000;
  framePeriodNs_ = kNsPerSecond / config_.fps;

  clockStartNs_ = clock_->NowNs();
  pacingBaseNs_ = clockStartNs_;
  nextDeadlineNs_ = clockStartNs_;
  // The host's time of day is used only in real time and without a given start time; a headless
  // run starts from the configured time, so its clock does not depend on the host.
  startTimeOfDayNs_ = frontend_->RealTime() && !config_.startTimeGiven
                          ? HostTimeOfDayNs()
                          : TimeOfDayToNs(config_.startTime) % kNsPerDay;

  dos_->SetSearchDirs(config_.dataDirs);
  // The PC waits at the DOS prompt, in the colour text mode.
  bios_.SetMode(3);
  frontend_->SetTitle(config_.programName);
  if (config_.hasScript) {
    scriptRunner_.Load(config_.script);
    scriptRunner_.MarkLoaded();
  }
}

Machine::~Machine() = default;

// --- Idle points ------------------------------------------------------------------------------

void Machine::Idle() {
  ++idleCount_;
  CheckClose();
  // Script keys do not set eventArrived_, so the wait below is not cut short by them.
  RunScriptSteps();
  PresentIfChanged();
  WaitOneFrame();
}

uint16_t Machine::WaitKey(bool enhanced) {
  while (!keyboard_.Peek(enhanced)) Idle();
  return keyboard_.Take(enhanced).value_or(0);
}

void Machine::CheckClose() {
  if (closeRequested_ || gHostQuitRequested.load()) EndAsClosed();
}

void Machine::EndAsClosed() {
  throw ProgramEnd{config_.closeExitCode};
}

void Machine::RunScriptSteps() {
  if (!scriptRunner_.Loaded()) return;
  const ScriptRunner::Actions actions = scriptRunner_.AtIdlePoint(clock_->NowNs());
  // A refused or failed shot is reported and the run goes on.
  for (const std::filesystem::path& shot : actions.shots) WriteShot(shot);
  for (const KeyStroke& key : actions.keys) keyboard_.Deliver(key);
  // Set only when no step was left, so the program still gets to act on the last key before the
  // run ends.
  if (actions.exhausted) EndAsClosed();
}

void Machine::PresentIfChanged() {
  if (vga_.Generation() == presentedGeneration_) return;
  frontend_->Present(CurrentFrame());
  presentedGeneration_ = frameGeneration_;
}

const Frame& Machine::CurrentFrame() {
  // Presenting and shots share this cached scanout, so a shot shows the current picture even if it
  // was not presented yet.
  if (vga_.Generation() != frameGeneration_) {
    Scanout(vga_, frame_);
    frameGeneration_ = vga_.Generation();
  }
  return frame_;
}

// --- Pacing -----------------------------------------------------------------------------------

int64_t Machine::Deadline(int64_t frames) const {
  // Multiplying before dividing keeps rounding from piling up: at 70 fps a frame is 14285714 ns,
  // and 70 of those fall 20 ns short of a second, while Deadline(70) is exactly one second past
  // the base.
  return pacingBaseNs_ + frames * kNsPerSecond / config_.fps;
}

// Returns the end of the current frame without counting it, so repeated calls give the same
// deadline until FrameReached. At 70 fps, being more than 57142856 ns late moves the base to now,
// and the next frame ends one period later.
int64_t Machine::PendingDeadline(int64_t nowNs) {
  int64_t deadline = Deadline(pacingFrames_ + 1);
  if (nowNs - deadline > kResyncFrames * framePeriodNs_) {
    pacingBaseNs_ = nowNs;
    pacingFrames_ = 0;
    deadline = Deadline(1);
  }
  nextDeadlineNs_ = deadline;
  return deadline;
}

void Machine::FrameReached() {
  vga_.AdvanceDisplayFrame();  // the cursor and blinking characters count the display's frames
  // Whole seconds move into the base, so the products above stay small in long runs.
  if (++pacingFrames_ >= config_.fps) {
    // Both changes belong together: at 70 fps, frame 70 on the old base and frame 0 on the new one
    // are the same instant.
    pacingFrames_ -= config_.fps;
    pacingBaseNs_ += kNsPerSecond;
  }
}

void Machine::WaitOneFrame() {
  const int64_t deadline = PendingDeadline(clock_->NowNs());
  // Without real time nothing sleeps: the clock jumps to the deadline, so each idle point counts
  // exactly one frame.
  if (!frontend_->RealTime()) {
    clock_->AdvanceTo(deadline);
    FrameReached();
    return;
  }
  // An event ends the wait early; the frame's deadline then stays for the next idle point.
  eventArrived_ = false;
  // Keys and close requests set eventArrived_; a shot request does not, so it leaves the frame's
  // wait running.
  while (!eventArrived_ && clock_->NowNs() < deadline) {
    frontend_->WaitEvents(deadline, *this);
    if (closeRequested_ || gHostQuitRequested.load()) break;
  }
  if (clock_->NowNs() >= deadline) FrameReached();
}

// --- Standard input ---------------------------------------------------------------------------

std::optional<uint8_t> Machine::ReadStdinByte() {
  const int fd = config_.host.stdinFd;
  for (;;) {
    // Every retry passes through here, so a poll timeout or an interrupting signal also leads to a
    // look at the quit flag.
    CheckClose();
    int timeoutMs = kHeadlessPollMs;
    if (frontend_->RealTime()) {
      // Keep the window alive while the program waits for its input.
      PresentIfChanged();
      frontend_->WaitEvents(clock_->NowNs(), *this);
      CheckClose();
      const int64_t now = clock_->NowNs();
      const int64_t deadline = PendingDeadline(now);
      if (now >= deadline) {
        FrameReached();
        continue;
      }
      // Rounded up to whole milliseconds, 14285714 ns becoming 15; rounding down would make poll
      // spin with a zero timeout in the last part of a frame.
      timeoutMs = static_cast<int>((deadline - now + 999999) / 1000000);
    }
    pollfd pfd{fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return std::nullopt;
    }
    if (ready == 0) continue;
    uint8_t byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) return byte;
    // End of input and a hard read error both come back as no byte.
    if (n == 0) return std::nullopt;
    if (errno == EINTR || errno == EAGAIN) continue;
    return std::nullopt;
  }
}

// --- Time, messages, shots --------------------------------------------------------------------

DosTime Machine::TimeOfDay() const {
  int64_t elapsed = clock_->NowNs() - clockStartNs_;
  if (elapsed < 0) elapsed = 0;
  // Wraps at midnight: a start of 23:59:59.50 plus one second gives 00:00:00.50.
  const int64_t t = (startTimeOfDayNs_ + elapsed % kNsPerDay) % kNsPerDay;
  const int64_t hundredths = t / (kNsPerSecond / 100);
  const int64_t seconds = hundredths / 100;
  return DosTime{static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
                 static_cast<uint8_t>(seconds % 60), static_cast<uint8_t>(hundredths % 100)};
}

void Machine::CopyToHostStderr(std::string_view text) {
  WriteAllTo(config_.host.stderrFd, text);
}

bool Machine::WriteShot(const std::filesystem::path& path) {
  std::string error;
  if (WriteShotFile(CurrentFrame(), path, error)) return true;
  CopyToHostStderr(config_.programName + ": " + error + "\n");
  return false;
}

// --- Events from the frontend -----------------------------------------------------------------

void Machine::OnKey(KeyPos pos, Modifiers mods, char32_t layoutChar) {
  const KeyStroke stroke = TranslateKey(pos, mods, layoutChar);
  if (stroke.kind != KeyStroke::Kind::kNone) keyboard_.Deliver(stroke);
  // Set even when the key translates to nothing, so such a key also ends the frame wait.
  eventArrived_ = true;
}

void Machine::OnClose() {
  // Only flags are set, so ProgramEnd is thrown from CheckClose and not through the frontend's
  // event handling.
  closeRequested_ = true;
  eventArrived_ = true;
}

void Machine::OnShotRequest() {
  // The first free name, claimed by creating it, so two shots never share a file.
  for (int number = shotCounter_ + 1; number < 1000000; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "-%04d.png", number);
    const std::string fileName = config_.programName + name;
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      // A taken name moves on to the next number; any other error would likely repeat for each
      // name, so it is reported once.
      if (errno == EEXIST) continue;
      CopyToHostStderr(config_.programName + ": cannot write '" + fileName +
                       "': " + std::strerror(errno) + "\n");
      return;
    }
    ::close(fd);
    // Advanced before writing, so a failed shot's number is not tried again in this run, though
    // its empty or partial file is removed.
    shotCounter_ = number;
    if (!WriteShot(fileName)) ::unlink(fileName.c_str());
    return;
  }
  CopyToHostStderr(config_.programName + ": no free shot file name is left\n");
}

}  // namespace pc
