// The real window on SDL2.
//
// The picture is shown at 4:3 as a VGA monitor shows it, in two steps: nearest-pixel to the
// largest integer multiple that fits the letterboxed rectangle, then one linear pass to the
// rectangle itself (letterbox.h computes both, in physical pixels). Two ways to get it on the
// screen:
//
// - On a GPU: a streaming texture of the frame, drawn with nearest sampling into a target
//   texture of the integer multiple, which is drawn with linear sampling into the window.
// - Where GL would run on a software rasteriser (Xvfb, virtual machines, remote X), SDL's
//   default renderer costs more than a core for this picture; there we write the window's own
//   framebuffer (SDL_GetWindowSurface, in the window's pixel format): the integer multiple is
//   expanded on the CPU, and SDL_SoftStretchLinear does the linear pass when one is needed.
//
// Pacing belongs to the machine's clock: Present is called only when the picture changed, and
// WaitEvents blocks in SDL_WaitEventTimeout for as long as the clock allows, or until the first
// event. The window redraws on its own after an expose, a resize or a move to
// another display.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/letterbox.h"
#include "platform/frontend/window.h"

namespace pc {

namespace {

TimeNs SteadyNowNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

bool EnvFlag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' && std::string_view(value) != "0";
}

// True when the host may have a GPU for GL. On Linux a GL driver needs a DRM device or the
// proprietary driver's nodes; without any, Mesa can only rasterise in software, and we need
// not pay for creating a GL context to find that out.
bool MayHaveGpu() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    (void)entry;
    return true;
  }
  return false;
#else
  return true;
#endif
}

bool IsSoftwareGlName(std::string_view name) {
  for (std::string_view soft :
       {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"}) {
    if (name.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

// Whether the accelerated renderer would really be a GPU: SDL's own flags first, then, for the
// GL renderers, what GL says it is.
bool RendererIsHardware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name) == "software") {
    return false;
  }
  if (std::string_view(info.name).substr(0, 6) != "opengl") return true;
  if (SDL_GL_GetCurrentContext() == nullptr) return false;
  using GetStringFn = const unsigned char* (*)(unsigned int);
  void* proc = SDL_GL_GetProcAddress("glGetString");
  if (proc == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* text = reinterpret_cast<GetStringFn>(proc)(kGlRenderer);
  if (text == nullptr) return false;
  return !IsSoftwareGlName(reinterpret_cast<const char*>(text));
}

// The frame's colours in a 32-bit pixel format, widened from the DAC's six bits.
std::array<uint32_t, 256> ColourTable(const Frame& frame, const SDL_PixelFormat* format) {
  std::array<uint32_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const DacEntry& c = frame.dac[i];
    table[i] = SDL_MapRGB(format, Widen6(c.r), Widen6(c.g), Widen6(c.b));
  }
  return table;
}

// Writes the frame, each pixel repeated scaleX times across and scaleY times down, as 32-bit
// pixels through the colour table into dst (rows pitch bytes apart).
void ExpandFrame(const Frame& frame, const std::array<uint32_t, 256>& colours, int scaleX,
                 int scaleY, uint8_t* dst, int pitch) {
  const size_t rowBytes = static_cast<size_t>(frame.width) * scaleX * sizeof(uint32_t);
  for (int y = 0; y < frame.height; ++y) {
    uint8_t* rowStart = dst + static_cast<ptrdiff_t>(y) * scaleY * pitch;
    auto* out = reinterpret_cast<uint32_t*>(rowStart);
    const uint8_t* in = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    if (scaleX == 1) {
      for (int x = 0; x < frame.width; ++x) out[x] = colours[in[x]];
    } else {
      for (int x = 0; x < frame.width; ++x) {
        const uint32_t c = colours[in[x]];
        for (int k = 0; k < scaleX; ++k) *out++ = c;
      }
    }
    for (int r = 1; r < scaleY; ++r) {
      std::memcpy(rowStart + static_cast<ptrdiff_t>(r) * pitch, rowStart, rowBytes);
    }
  }
}

class SdlWindow final : public Frontend {
 public:
  ~SdlWindow() override;

  // Opens the window and chooses how to draw into it; false with error set when it cannot.
  bool Open(const WindowOptions& options, std::string& error);

  void Present(const Frame& frame) override;
  void WaitEvents(TimeNs timeoutNs, FrontendSink& sink) override;
  void SetTitle(const std::string& title) override;

 private:
  // Returns true when the event was handed to the sink.
  bool HandleEvent(const SDL_Event& event, FrontendSink& sink);
  bool HandleKey(const SDL_KeyboardEvent& key, FrontendSink& sink);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void UpdatePointer(int x, int y);
  void ToggleFullscreen();

  bool CreateWindow(const WindowOptions& options, Uint32 extraFlags, std::string& error);
  bool UseGpuIfThere();
  void Draw();
  void DrawToSurface();
  void DrawWithRenderer();
  bool PrepareTextures(bool stretch);
  void UploadFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: the window's own framebuffer
  SDL_Texture* frameTexture_ = nullptr;
  SDL_Texture* scaledTexture_ = nullptr;
  SDL_Surface* intermediate_ = nullptr;  // framebuffer path, when a linear pass is needed
  bool canTarget_ = false;               // the renderer can draw into textures

  Frame frame_;
  std::vector<uint32_t> argb_;  // a frame's pixels when the texture's rows have padding
  bool haveFrame_ = false;
  Letterbox box_;
  int outputWidth_px_ = 0, outputHeight_px_ = 0;
  bool barsDirty_ = true;  // the letterbox bars need painting (framebuffer path)
  bool redrawPending_ = false;
  bool pointerHidden_ = false;
  bool closeSent_ = false;

  // ZV_REPORT_FIRST_PRESENT=1: the time of the first presented frame on standard error, and
  // at the end how many frames were presented after it, for the window's benchmark.
  bool reportFirstPresent_ = false;
  bool presentedOnce_ = false;
  TimeNs firstPresentNs_ = 0;
  long presents_ = 0;
};

SdlWindow::~SdlWindow() {
  if (reportFirstPresent_ && presentedOnce_) {
    const double seconds = static_cast<double>(SteadyNowNs() - firstPresentNs_) / 1e9;
    std::fprintf(stderr, "presents %ld seconds %.3f fps %.2f\n", presents_, seconds,
                 seconds > 0 ? static_cast<double>(presents_ - 1) / seconds : 0.0);
  }
  if (intermediate_ != nullptr) SDL_FreeSurface(intermediate_);
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  // The window is left to the end of the process, which follows at once. SDL wakes its event
  // wait with a message sent to the window over a second X connection; when the window is
  // destroyed on the main connection before the server has read that message, the server
  // answers BadWindow, and SDL's quit puts Xlib's default handler back just in time for it to
  // end the process with code 1 instead of the program's own exit code.
}

bool SdlWindow::CreateWindow(const WindowOptions& options, Uint32 extraFlags, std::string& error) {
  int scale = options.scale;
  if (scale <= 0) {
    // The largest integer scale of 320x240 that fits three quarters of the usable desktop.
    SDL_Rect usable{0, 0, 1280, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    scale = std::max(1, std::min(usable.w * 3 / 4 / 320, usable.h * 3 / 4 / 240));
  }
  scale = std::min(scale, 32);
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

// Tries the accelerated renderer on a hidden window; keeps it when a GPU is behind it.
bool SdlWindow::UseGpuIfThere() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) return false;
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosenByUser = forced != nullptr && forced[0] != '\0';
  if (chosenByUser || RendererIsHardware(renderer_)) {
    SDL_RendererInfo info;
    canTarget_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                 (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    return true;
  }
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  return false;
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
  reportFirstPresent_ = EnvFlag("ZV_REPORT_FIRST_PRESENT");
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
  // Keys come as key-downs only; no text events are wanted.
  SDL_StopTextInput();

  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool softwareAsked = driver != nullptr && std::string_view(driver) == "software";
  const bool driverAsked = driver != nullptr && driver[0] != '\0';
  bool gpu = false;
  if (!softwareAsked && (driverAsked || MayHaveGpu())) {
    if (!CreateWindow(options, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL, error)) return false;
    gpu = UseGpuIfThere();
    if (gpu) {
      SDL_ShowWindow(window_);
    } else {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }
  if (!gpu) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!CreateWindow(options, 0, error)) return false;
    if (SDL_GetWindowSurface(window_) == nullptr) {
      error = SDL_GetError();
      return false;
    }
  }
  Draw();  // black until the first frame
  return true;
}

void SdlWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::Present(const Frame& frame) {
  frame_.width = frame.width;
  frame_.height = frame.height;
  frame_.aspect = frame.aspect;
  frame_.textMode = frame.textMode;
  frame_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  frame_.dac = frame.dac;
  haveFrame_ = frame_.width > 0 && frame_.height > 0 &&
               frame_.pixels.size() >= static_cast<size_t>(frame_.width) * frame_.height;
  Draw();
  if (reportFirstPresent_ && haveFrame_ && !presentedOnce_) {
    SDL_RendererInfo info{};
    const char* path = "framebuffer";
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) path = info.name;
    firstPresentNs_ = SteadyNowNs();
    std::fprintf(stderr, "first_present_ns %lld path %s\n", static_cast<long long>(firstPresentNs_),
                 path);
  }
  if (haveFrame_) {
    presentedOnce_ = true;
    ++presents_;
  }
}

void SdlWindow::Draw() {
  redrawPending_ = false;
  if (renderer_ != nullptr) {
    DrawWithRenderer();
  } else {
    DrawToSurface();
  }
}

void SdlWindow::DrawToSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface->w != outputWidth_px_ || surface->h != outputHeight_px_) {
    outputWidth_px_ = surface->w;
    outputHeight_px_ = surface->h;
    barsDirty_ = true;
  }
  const bool direct32 = surface->format->BytesPerPixel == 4;
  if (barsDirty_ || !haveFrame_) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (haveFrame_) {
    const Letterbox box =
        ComputeLetterbox(frame_.width, frame_.height, frame_.aspect, surface->w, surface->h);
    if (box != box_) {
      box_ = box;
      if (intermediate_ != nullptr) SDL_FreeSurface(intermediate_);
      intermediate_ = nullptr;
    }
    if (box_.width_px <= 0) return;
    const bool stretch = !direct32 || box_.intermediateWidth_px != box_.width_px ||
                         box_.intermediateHeight_px != box_.height_px;
    if (stretch && intermediate_ == nullptr) {
      // In the window's own format, so the linear pass needs no conversion; a window of
      // another depth gets 32-bit pixels and SDL's converting blit.
      const Uint32 format = direct32 ? surface->format->format : Uint32{SDL_PIXELFORMAT_RGB888};
      intermediate_ = SDL_CreateRGBSurfaceWithFormat(0, box_.intermediateWidth_px,
                                                     box_.intermediateHeight_px, 32, format);
      if (intermediate_ == nullptr) return;
    }
    SDL_Rect rect{box_.x_px, box_.y_px, box_.width_px, box_.height_px};
    if (!stretch) {
      const auto colours = ColourTable(frame_, surface->format);
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      auto* origin = static_cast<uint8_t*>(surface->pixels) +
                     static_cast<ptrdiff_t>(rect.y) * surface->pitch + rect.x * 4;
      ExpandFrame(frame_, colours, box_.scaleX, box_.scaleY, origin, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      const auto colours = ColourTable(frame_, intermediate_->format);
      ExpandFrame(frame_, colours, box_.scaleX, box_.scaleY,
                  static_cast<uint8_t*>(intermediate_->pixels), intermediate_->pitch);
      if (direct32) {
        SDL_SoftStretchLinear(intermediate_, nullptr, surface, &rect);
      } else {
        SDL_BlitScaled(intermediate_, nullptr, surface, &rect);
      }
    }
    if (!barsDirty_) {
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
      return;
    }
  }
  SDL_UpdateWindowSurface(window_);
  barsDirty_ = !haveFrame_;
}

// Keeps the frame texture at the frame's size and, when a linear pass is needed, the target
// texture at the integer multiple; false when the renderer cannot make them.
bool SdlWindow::PrepareTextures(bool stretch) {
  auto sizeIs = [](SDL_Texture* texture, int w, int h) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    return tw == w && th == h;
  };
  if (frameTexture_ != nullptr && !sizeIs(frameTexture_, frame_.width, frame_.height)) {
    SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
  }
  if (frameTexture_ == nullptr) {
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
    if (frameTexture_ == nullptr) return false;
    SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  if (!stretch) return true;
  if (scaledTexture_ != nullptr &&
      !sizeIs(scaledTexture_, box_.intermediateWidth_px, box_.intermediateHeight_px)) {
    SDL_DestroyTexture(scaledTexture_);
    scaledTexture_ = nullptr;
  }
  if (scaledTexture_ == nullptr) {
    scaledTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          box_.intermediateWidth_px, box_.intermediateHeight_px);
    if (scaledTexture_ == nullptr) return false;
    SDL_SetTextureScaleMode(scaledTexture_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(scaledTexture_, SDL_BLENDMODE_NONE);
  }
  return true;
}

void SdlWindow::UploadFrame() {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frameTexture_, nullptr, &pixels, &pitch) != 0) return;
  if (pitch == frame_.width * 4) {
    FrameToArgb(frame_, static_cast<uint32_t*>(pixels));
  } else {
    argb_.resize(frame_.pixels.size());
    FrameToArgb(frame_, argb_.data());
    for (int y = 0; y < frame_.height; ++y) {
      std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                  argb_.data() + static_cast<size_t>(y) * frame_.width,
                  static_cast<size_t>(frame_.width) * 4);
    }
  }
  SDL_UnlockTexture(frameTexture_);
}

void SdlWindow::DrawWithRenderer() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  outputWidth_px_ = w;
  outputHeight_px_ = h;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (haveFrame_) {
    box_ = ComputeLetterbox(frame_.width, frame_.height, frame_.aspect, w, h);
    // At a whole multiple (320x240 at 960x720) the nearest-pixel pass is the whole job; a
    // renderer without target textures gets that pass alone.
    const bool stretch = (box_.intermediateWidth_px != box_.width_px ||
                          box_.intermediateHeight_px != box_.height_px) &&
                         canTarget_;
    const SDL_Rect rect{box_.x_px, box_.y_px, box_.width_px, box_.height_px};
    if (box_.width_px > 0 && PrepareTextures(stretch)) {
      UploadFrame();
      if (stretch) {
        SDL_SetRenderTarget(renderer_, scaledTexture_);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, scaledTexture_, nullptr, &rect);
      } else {
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, &rect);
      }
    }
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::WaitEvents(TimeNs timeoutNs, FrontendSink& sink) {
  SDL_Event event;
  const TimeNs ms =
      timeoutNs > 0 ? std::min<TimeNs>((timeoutNs + 999'999) / 1'000'000, INT_MAX) : 0;
  if (ms > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0
             : SDL_PollEvent(&event) != 0) {
    HandleEvent(event, sink);
    while (SDL_PollEvent(&event)) HandleEvent(event, sink);
  }
  if (redrawPending_) Draw();
}

bool SdlWindow::HandleEvent(const SDL_Event& event, FrontendSink& sink) {
  switch (event.type) {
    case SDL_QUIT:
      if (closeSent_) return false;
      closeSent_ = true;
      sink.OnClose();
      return true;
    case SDL_KEYDOWN:
      return HandleKey(event.key, sink);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE && !closeSent_) {
        closeSent_ = true;
        sink.OnClose();
        return true;
      }
      HandleWindowEvent(event.window);
      return false;
    case SDL_MOUSEMOTION:
      UpdatePointer(event.motion.x, event.motion.y);
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redrawPending_ = true;
      return false;
    default:
      return false;
  }
}

bool SdlWindow::HandleKey(const SDL_KeyboardEvent& key, FrontendSink& sink) {
  const SDL_Scancode code = key.keysym.scancode;
  const Uint16 mod = key.keysym.mod;
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT) != 0) {
    if (key.repeat == 0) ToggleFullscreen();
    return false;
  }
  if (code == SDL_SCANCODE_F12) {
    if (key.repeat != 0) return false;
    sink.OnShotRequest();
    return true;
  }
  Modifiers mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = (mod & KMOD_ALT) != 0;
  mods.capsLock = (mod & KMOD_CAPS) != 0;
  mods.numLock = (mod & KMOD_NUM) != 0;
  const SDL_Keycode sym = key.keysym.sym;
  const char32_t layoutChar = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char32_t>(sym) : 0;
  sink.OnKey(static_cast<KeyPos>(code), mods, layoutChar);
  return true;
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      barsDirty_ = true;
      redrawPending_ = true;
      break;
    case SDL_WINDOWEVENT_ENTER: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      UpdatePointer(x, y);
      break;
    }
    case SDL_WINDOWEVENT_LEAVE:
      if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
      pointerHidden_ = false;
      break;
    default:
      break;
  }
}

// Hides the pointer over the picture and shows it over the bars. Mouse positions are in the
// window's logical units; the letterbox is in physical pixels.
void SdlWindow::UpdatePointer(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  const int64_t px = int64_t{x} * outputWidth_px_ / w;
  const int64_t py = int64_t{y} * outputHeight_px_ / h;
  const bool over = haveFrame_ && px >= box_.x_px && px < box_.x_px + box_.width_px &&
                    py >= box_.y_px && py < box_.y_px + box_.height_px;
  if (over != pointerHidden_) {
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    pointerHidden_ = over;
  }
}

void SdlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  barsDirty_ = true;
  redrawPending_ = true;
}

}  // namespace

std::unique_ptr<Frontend> OpenWindow(const WindowOptions& options, std::string& error) {
  auto window = std::make_unique<SdlWindow>();
  if (!window->Open(options, error)) return nullptr;
  return window;
}

}  // namespace pc
