// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/renderer_choice.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace host {

namespace {

std::string_view RenderDriverHint() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr ? driver : "";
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

bool IsGlDriver(std::string_view name) {
  return name.substr(0, 6) == "opengl";
}

// SDL's first GL renderer (opengl, then opengles2 where both are), the one tried when the user
// names none; -1 when SDL has none.
int GlDriverIndex() {
  const int count = SDL_GetNumRenderDrivers();
  for (int index = 0; index < count; ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && IsGlDriver(info.name)) return index;
  }
  return -1;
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
  if (!IsGlDriver(info.name)) return true;
  if (SDL_GL_GetCurrentContext() == nullptr) return false;
  using GetStringFn = const unsigned char* (*)(unsigned int);
  void* proc = SDL_GL_GetProcAddress("glGetString");
  if (proc == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* text = reinterpret_cast<GetStringFn>(proc)(kGlRenderer);
  if (text == nullptr) return false;
  return !IsSoftwareGlName(reinterpret_cast<const char*>(text));
}

}  // namespace

bool ShouldTryRenderer() {
  const std::string_view driver = RenderDriverHint();
  if (driver == "software") return false;
  return !driver.empty() || (MayHaveGpu() && GlDriverIndex() >= 0);
}

Uint32 RendererWindowFlags() {
  const std::string_view driver = RenderDriverHint();
  return driver.empty() || IsGlDriver(driver) ? SDL_WINDOW_OPENGL : 0;
}

SDL_Renderer* GpuRendererFor(SDL_Window* window) {
  // A renderer the user names is SDL's to find (index -1 takes the hint).
  const int index = RenderDriverHint().empty() ? GlDriverIndex() : -1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) return nullptr;
  if (!RenderDriverHint().empty() || RendererIsHardware(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  return nullptr;
}

}  // namespace host
