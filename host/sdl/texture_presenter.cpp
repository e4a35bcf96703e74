// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/texture_presenter.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace host {

namespace {

// A failed query leaves both sizes at 0, which matches no real frame, so PrepareTextures then
// drops the texture and makes a new one.
bool SizeIs(SDL_Texture* texture, int width, int height) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return w == width && h == height;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int access, int width, int height,
                         SDL_ScaleMode scaleMode) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, scaleMode);
  // With no blending a copy replaces what lies under it, whatever the alpha of the colours.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

TexturePresenter::TexturePresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // The flags are read only after the query succeeds, as info is not initialised before that.
  canTarget_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

TexturePresenter::~TexturePresenter() {
  // The textures go before the renderer, which frees those it still owns: destroyed after it, they
  // would be freed twice.
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  SDL_DestroyRenderer(renderer_);
}

bool TexturePresenter::OutputSize(int& width_px, int& height_px) {
  return SDL_GetRendererOutputSize(renderer_, &width_px, &height_px) == 0;
}

bool TexturePresenter::PrepareTextures(const pc::Frame& frame, const Letterbox& box, bool linear,
                                       bool& uploadAll) {
  if (frameTexture_ != nullptr && !SizeIs(frameTexture_, frame.width, frame.height)) {
    SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
  }
  if (frameTexture_ == nullptr) {
    frameTexture_ = MakeTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height,
                                SDL_ScaleModeNearest);
    if (frameTexture_ == nullptr) return false;
    // A new streaming texture has undefined contents, so the changed rows alone would not fill it.
    // The flag is only raised here, never cleared, so a whole draw stays whole.
    uploadAll = true;
  }
  if (!linear) return true;
  if (scaledTexture_ != nullptr &&
      !SizeIs(scaledTexture_, box.intermediateWidth_px, box.intermediateHeight_px)) {
    SDL_DestroyTexture(scaledTexture_);
    scaledTexture_ = nullptr;
  }
  if (scaledTexture_ == nullptr) {
    // The scale mode belongs to the texture that is copied from: linear sampling applies when this
    // one is drawn into the window, not when it is filled.
    scaledTexture_ = MakeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, box.intermediateWidth_px,
                                 box.intermediateHeight_px, SDL_ScaleModeLinear);
  }
  return scaledTexture_ != nullptr;
}

void TexturePresenter::Upload(const pc::Frame& frame, RowBand rows) {
  // Cuts the band at the frame's last row: rows 190 to 209 of a 200-row frame become 200 - 190 =
  // 10 rows. A band that starts past the end gets a count of 0 or less and is dropped.
  rows.count = std::min(rows.End(), frame.height) - rows.first;
  if (rows.first < 0 || rows.count <= 0) return;
  const std::array<uint32_t, 256> colours = pc::ArgbColours(frame);
  const SDL_Rect rect{0, rows.first, frame.width, rows.count};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frameTexture_, &rect, &pixels, &pitch) != 0) return;
  // The locked pixels start at the band's first row, so y counts from 0 there and from rows.first
  // in the frame. The old contents are not readable, so the loop writes every pixel of the band.
  for (int y = 0; y < rows.count; ++y) {
    const uint8_t* in = frame.pixels.data() +
                        static_cast<size_t>(rows.first + y) * static_cast<size_t>(frame.width);
    // The pitch is in bytes and may be more than four times the width, so the row is found before
    // the cast to 32-bit pixels.
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                            static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < frame.width; ++x) out[x] = colours[in[x]];
  }
  SDL_UnlockTexture(frameTexture_);
}

void TexturePresenter::Draw(const pc::Frame& frame, const Letterbox& box, DrawScope scope) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // A renderer without target textures gets the nearest-pixel pass alone.
  const bool linear = box.NeedsLinearPass() && canTarget_;
  bool uploadAll = scope.whole;
  // Without a picture area or textures the cleared window is still presented, all black.
  if (box.width_px > 0 && PrepareTextures(frame, box, linear, uploadAll)) {
    const RowBand rows = uploadAll ? RowBand{0, frame.height} : scope.changedRows;
    if (!rows.Empty()) Upload(frame, rows);
    const SDL_Rect rect{box.x_px, box.y_px, box.width_px, box.height_px};
    if (linear) {
      SDL_SetRenderTarget(renderer_, scaledTexture_);
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
      // Back to the window before the second copy: the scaled texture cannot be its own target,
      // and the present shows the window.
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, scaledTexture_, nullptr, &rect);
    } else {
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, &rect);
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace host
