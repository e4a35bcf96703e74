// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The presenter that writes the window's own framebuffer (SDL_GetWindowSurface, in the window's
// pixel format). Where GL would run on a software rasteriser (Xvfb, virtual machines, remote X)
// this is far cheaper than SDL's renderers: both scaling steps are one pass on the CPU
// (picture_scaler.h), and only the window rows that changed are drawn and sent.
#pragma once

#include <SDL.h>

#include "host/picture_scaler.h"
#include "host/sdl/presenter.h"

namespace host {

class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  ~SurfacePresenter() override;
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  bool OutputSize(int& width_px, int& height_px) override;
  void Draw(const pc::Frame& frame, const Letterbox& box, DrawScope scope) override;

 private:
  // The rows of a window of another pixel format: drawn in 32 bits here, then converted.
  SDL_Surface* BandSurface(int width, int height);

  SDL_Window* window_;
  PictureScaler scaler_;
  SDL_Surface* band_ = nullptr;
};

}  // namespace host
