// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The real window on SDL2: it opens the window, keeps the frame it shows, and hands the drawing
// to one of two presenters (renderer_choice.h chooses, presenter.h is their interface) and the
// events to window_events.h, the game controllers' to gamepad.h.
//
// The picture is shown at 4:3 as a VGA monitor shows it: letterbox.h computes where, and
// whether a linear pass follows the nearest-pixel one. A new frame is compared with the one
// shown (frame_change.h), and only the rows that changed are drawn again: the credits' blinking
// cursor costs its own rows, not the whole window.
//
// Pacing belongs to the machine's clock: Present is called only when the picture changed, and
// Idle blocks in SDL_WaitEventTimeout for as long as the machine allows, or until the first
// event, and returns the keys, shot requests and close among the events. The window redraws on
// its own after an expose, a resize or a move to another display, from the frame it keeps.
// Nothing is drawn before the first frame arrives.
#include <SDL.h>
#ifndef _WIN32
#include <langinfo.h>
#endif

#include <algorithm>
#include <climits>
#include <clocale>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/frame_change.h"
#include "host/letterbox.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/stderr_capture.h"
#include "host/sdl/stop_box.h"
#include "host/sdl/surface_presenter.h"
#include "host/sdl/texture_presenter.h"
#include "host/sdl/window_events.h"
#include "host/stop_box_text.h"
#include "host/window.h"
#include "host/window_scale.h"

namespace host {

namespace {

bool IsWhole(const pc::Frame& frame) {
  return frame.width > 0 && frame.height > 0 &&
         frame.pixels.size() >=
             static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
}

// SDL hands a title to X11 in the C library's character set. In the C locale, which a program
// starts in, a title with a character beyond ASCII (the dash of "ZORB VELK #1 — cover") reaches
// the window's UTF-8 name when the window is made, but every later one is dropped: a shot's
// message would stay for good. So the character set is UTF-8 from here on; nothing else in the
// programs reads it (they classify and convert no multibyte text). SDL on Windows hands titles
// to the system as UTF-16 whatever the locale.
void UseUtf8Characters() {
#ifndef _WIN32
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

// The usable area of the first display, where the window opens.
std::optional<DesktopArea> Desktop() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) {
    return std::nullopt;
  }
  return DesktopArea{usable.w, usable.h};
}

// SDL's video with a display behind it; false with error set when there is none.
bool OpenDisplay(std::string& error) {
  // SIGINT and SIGTERM are the host's (quit_signals.h): until the window is open they end the
  // program as any program, and from then on its idle points take them. SDL's own handlers would
  // turn them into an event that nothing reads while SDL waits for the window manager to show
  // the window, and a manager that never does would hold the program beyond both signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Without a display SDL may settle for a driver that draws into memory, and the program
  // would run on with nobody to see it; unless the user asked for such a driver, that is no
  // display.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const std::string_view chosen = videoDriver != nullptr ? videoDriver : "";
  const char* askedDriver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((chosen == "offscreen" || chosen == "dummy") &&
      (askedDriver == nullptr ||
       std::string_view(askedDriver).find(chosen) == std::string_view::npos)) {
    error = "no display found (SDL offered only its '" + std::string(chosen) + "' video driver)";
    return false;
  }
  return true;
}

class SdlWindow final : public Frontend {
 public:
  ~SdlWindow() override;

  // Opens the window and chooses its presenter; false with error set when it cannot.
  bool Open(const WindowOptions& options, std::string& error);

  void Present(const pc::Frame& frame) override;
  FrontendEvents Idle(pc::TimeNs forNs) override;
  void SetTitle(const std::string& title) override;
  void ShowStopMessage(const std::string& title, const std::string& text,
                       const std::function<bool()>& quitRequested) override;

 private:
  bool CreateWindow(const WindowOptions& options, int scale, Uint32 extraFlags, std::string& error);
  void Draw();
  // The widest line of a stop message's box that the window's display can show.
  int StopBoxColumns() const;
  // Handles one of SDL's events, adding what the machine must hear to happened; true when the
  // window must be drawn again whole.
  bool Handle(const SDL_Event& event, FrontendEvents& happened);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<WindowEvents> events_;
  std::unique_ptr<Gamepads> gamepads_;
  int fullscreenToggles_ = 0;  // the guide button's presses during one wait

  pc::Frame frame_;  // the frame shown
  bool haveFrame_ = false;
  bool drawWhole_ = true;  // the next draw redraws everything, bars included
  RowBand changedRows_;    // the frame's rows not drawn yet
  PictureArea area_;       // where the last draw put the picture
};

SdlWindow::~SdlWindow() {
  presenter_.reset();
  // The window is left to the end of the process, which follows at once. SDL wakes its event
  // wait with a message sent to the window over a second X connection; when the window is
  // destroyed on the main connection before the server has read that message, the server
  // answers BadWindow, and SDL's quit puts Xlib's default handler back just in time for it to
  // end the process with code 1 instead of the program's own exit code.
}

bool SdlWindow::CreateWindow(const WindowOptions& options, int scale, Uint32 extraFlags,
                             std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                             SDL_WINDOWPOS_UNDEFINED, 320 * scale, 240 * scale, flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 120);
  return true;
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
  // What SDL and its libraries say while looking for a display is passed on only when a window
  // opens.
  StderrCapture capture;
  UseUtf8Characters();
  if (!OpenDisplay(error)) {
    capture.Drop();
    return false;
  }
  // Keys come as key-downs only; no text events are wanted.
  SDL_StopTextInput();

  const WindowScale scale = ChooseWindowScale(options.scale, Desktop());
  if (ShouldTryRenderer()) {
    // A hidden window first: it is shown only when a GPU is behind its renderer.
    if (!CreateWindow(options, scale.scale, SDL_WINDOW_HIDDEN | RendererWindowFlags(), error)) {
      capture.Drop();
      return false;
    }
    if (SDL_Renderer* renderer = GpuRendererFor(window_)) {
      presenter_ = std::make_unique<TexturePresenter>(renderer);
      SDL_ShowWindow(window_);
    } else {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }
  if (presenter_ == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!CreateWindow(options, scale.scale, 0, error)) {
      capture.Drop();
      return false;
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
      error = SDL_GetError();
      capture.Drop();
      return false;
    }
    presenter_ = std::make_unique<SurfacePresenter>(window_);
  }
  events_ = std::make_unique<WindowEvents>(window_);
  gamepads_ = std::make_unique<Gamepads>();
  capture.Pass();
  if (scale.capped && options.note) {
    options.note("--scale " + std::to_string(options.scale) +
                 " does not fit the desktop's usable area; the window opens at --scale " +
                 std::to_string(scale.scale));
  }
  return true;
}

void SdlWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::ShowStopMessage(const std::string& title, const std::string& text,
                                const std::function<bool()>& quitRequested) {
  // SDL's own box, in front of the window: its one button takes Enter and Escape too. A desktop
  // that cannot show one leaves the message where it already is, on standard error. Its lines
  // are wrapped to what the window's display is wide enough for, at 76 characters at most.
  const std::string lines = StopBoxText(text, StopBoxColumns());
  ShowUntilQuit(
      [&] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), window_);
      },
      quitRequested);
}

int SdlWindow::StopBoxColumns() const {
  // SDL's box on X11 takes about 11 pixels a character of its font, with its margins: a column
  // for every 12 pixels of the usable width keeps the box inside it.
  constexpr int kPixelsAColumn = 12;
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0) {
    return kStopBoxColumns;
  }
  return std::min(kStopBoxColumns, usable.w / kPixelsAColumn);
}

void SdlWindow::Present(const pc::Frame& frame) {
  const RowBand changed = haveFrame_ ? ChangedRows(frame_, frame) : RowBand{0, frame.height};
  // Another picture size (a mode change) is drawn whole, rows held back from before and all;
  // the copy is then made afresh, so that a text screen's storage does not outlive it.
  if (frame.width != frame_.width || frame.height != frame_.height) {
    drawWhole_ = true;
    frame_ = pc::Frame(frame);
  } else {
    frame_ = frame;
  }
  haveFrame_ = IsWhole(frame_);
  if (!haveFrame_ || changed.Empty()) return;
  changedRows_ = changedRows_.Union(changed);
  Draw();
}

void SdlWindow::Draw() {
  int width_px = 0, height_px = 0;
  if (!haveFrame_ || !presenter_->OutputSize(width_px, height_px)) return;
  const Letterbox box =
      ComputeLetterbox(frame_.width, frame_.height, frame_.aspect, width_px, height_px);
  const bool whole = drawWhole_ || !area_.shown || box != area_.box ||
                     width_px != area_.outputWidth_px || height_px != area_.outputHeight_px;
  presenter_->Draw(frame_, box, DrawScope{whole, changedRows_});
  area_ = PictureArea{true, box, width_px, height_px};
  drawWhole_ = false;
  changedRows_ = {};
}

bool SdlWindow::Handle(const SDL_Event& event, FrontendEvents& happened) {
  const pc::TimeNs nowNs = static_cast<pc::TimeNs>(SDL_GetTicks64()) * 1'000'000;
  if (gamepads_->Handle(event, nowNs, happened, fullscreenToggles_)) return false;
  const HandledEvent handled = events_->Handle(event, area_);
  if (handled.forMachine) happened.push_back(*handled.forMachine);
  return handled.redraw;
}

FrontendEvents SdlWindow::Idle(pc::TimeNs forNs) {
  FrontendEvents happened;
  SDL_Event event;
  // The controllers are looked at as often as gamepad.h says.
  const pc::TimeNs nowNs = static_cast<pc::TimeNs>(SDL_GetTicks64()) * 1'000'000;
  gamepads_->Update(nowNs);
  forNs = std::min(forNs, gamepads_->LongestWait(nowNs));
  const pc::TimeNs ms =
      forNs > 0 ? std::min<pc::TimeNs>((forNs + 999'999) / 1'000'000, INT_MAX) : 0;
  bool redraw = false;
  if (ms > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0
             : SDL_PollEvent(&event) != 0) {
    redraw |= Handle(event, happened);
    while (SDL_PollEvent(&event)) redraw |= Handle(event, happened);
  }
  gamepads_->Repeat(static_cast<pc::TimeNs>(SDL_GetTicks64()) * 1'000'000, happened,
                    fullscreenToggles_);
  for (; fullscreenToggles_ > 0; --fullscreenToggles_) {
    events_->ToggleFullscreen();
    redraw = true;
  }
  if (redraw) {
    drawWhole_ = true;
    Draw();
  }
  return happened;
}

}  // namespace

std::unique_ptr<Frontend> OpenWindow(const WindowOptions& options, std::string& error) {
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(options, error)) return nullptr;
  return window;
}

}  // namespace host
