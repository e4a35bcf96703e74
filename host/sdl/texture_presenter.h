// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The presenter on SDL's accelerated renderer, for a GPU: a streaming texture of the frame,
// drawn with nearest sampling into a target texture of the integer multiple, which is drawn
// with linear sampling into the window. Only the frame rows that changed are uploaded; the GPU
// draws the whole window each time, as it must after every present.
#pragma once

#include <SDL.h>

#include "host/sdl/presenter.h"

namespace host {

class TexturePresenter final : public Presenter {
 public:
  // Takes renderer (made for the window), and destroys it at the end.
  explicit TexturePresenter(SDL_Renderer* renderer);
  ~TexturePresenter() override;
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;

  bool OutputSize(int& width_px, int& height_px) override;
  void Draw(const pc::Frame& frame, const Letterbox& box, DrawScope scope) override;

 private:
  // Keeps the frame texture at the frame's size and, with linear, the target texture at the
  // integer multiple; false when the renderer cannot make them. Sets uploadAll when the frame
  // texture is new.
  bool PrepareTextures(const pc::Frame& frame, const Letterbox& box, bool linear, bool& uploadAll);
  void Upload(const pc::Frame& frame, RowBand rows);

  SDL_Renderer* renderer_;
  bool canTarget_ = false;  // the renderer can draw into textures
  SDL_Texture* frameTexture_ = nullptr;
  SDL_Texture* scaledTexture_ = nullptr;
};

}  // namespace host
