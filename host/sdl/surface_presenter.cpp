// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/surface_presenter.h"

#include <array>
#include <cstdint>

namespace host {

namespace {

// Whether the surface's pixels are 32-bit words of four 8-bit channels, which the scaler's
// byte-wise blending writes directly.
bool IsByteChannels32(const SDL_PixelFormat* format) {
  if (format->BytesPerPixel != 4) return false;
  for (Uint32 mask : {format->Rmask, format->Gmask, format->Bmask}) {
    // Each colour must fill exactly one byte of the word: a 10-bit channel such as 0x3FF fails
    // here although its pixel is also 4 bytes.
    if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) {
      return false;
    }
  }
  return true;
}

// The frame's colours in the surface's pixel format.
std::array<uint32_t, 256> ColourTable(const pc::Frame& frame, const SDL_PixelFormat* format) {
  std::array<uint32_t, 256> table = pc::ArgbColours(frame);
  for (uint32_t& c : table) {
    // The casts keep the low byte of each shift, so 0xFF123456 gives red 0x12, green 0x34 and blue
    // 0x56; the alpha is left out.
    c = SDL_MapRGB(format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                   static_cast<Uint8>(c));
  }
  return table;
}

}  // namespace

SurfacePresenter::~SurfacePresenter() {
  if (band_ != nullptr) SDL_FreeSurface(band_);
}

bool SurfacePresenter::OutputSize(int& width_px, int& height_px) {
  // Asked for anew at each use, because SDL replaces the window's surface when the window is
  // resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  width_px = surface->w;
  height_px = surface->h;
  return true;
}

SDL_Surface* SurfacePresenter::BandSurface(int width, int height) {
  // The width must match, but a taller band is kept: one of 640x480 also serves 640x32, so bands
  // of varying height do not allocate each time.
  if (band_ != nullptr && (band_->w != width || band_->h < height)) {
    SDL_FreeSurface(band_);
    band_ = nullptr;
  }
  if (band_ == nullptr) {
    band_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  }
  return band_;
}

void SurfacePresenter::Draw(const pc::Frame& frame, const Letterbox& box, DrawScope scope) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (scope.whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  RowBand rows;
  // A picture that reaches past the surface's right or bottom edge is not drawn: rows stays empty,
  // and a whole draw then shows only black.
  if (box.width_px > 0 && box.x_px + box.width_px <= surface->w &&
      box.y_px + box.height_px <= surface->h) {
    if (!scaler_.PreparedFor(frame.width, frame.height, box)) {
      scaler_.Prepare(frame.width, frame.height, box);
      // A newly prepared scaler draws all its rows, not just the changed ones, and the whole
      // window is then updated.
      scope.whole = true;
    }
    rows = scope.whole ? scaler_.AllRows() : scaler_.PictureRowsOf(scope.changedRows);
  }
  if (!rows.Empty()) {
    const bool direct = IsByteChannels32(surface->format);
    SDL_Surface* target = direct ? surface : BandSurface(box.width_px, rows.count);
    if (target == nullptr) return;
    const auto colours = ColourTable(frame, target->format);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // Where picture row rows.first goes: in the window, or at the top of the band.
    auto* out = static_cast<uint8_t*>(target->pixels);
    if (direct) {
      // The pitch is in bytes and a pixel takes 4: with y_px 60, first row 10, pitch 2560 and x_px
      // 80, the offset is 70 * 2560 + 320 = 179520.
      out += static_cast<ptrdiff_t>(box.y_px + rows.first) * target->pitch + box.x_px * 4;
    }
    scaler_.Draw(frame, colours, rows, out, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!direct) {
      SDL_Rect from{0, 0, box.width_px, rows.count};
      SDL_Rect to{box.x_px, box.y_px + rows.first, box.width_px, rows.count};
      // The blit converts the band to the window's format; it follows the unlock because SDL does
      // not blit locked surfaces.
      SDL_BlitSurface(target, &from, surface, &to);
    }
  }
  if (scope.whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rows.Empty()) {
    const SDL_Rect changed{box.x_px, box.y_px + rows.first, box.width_px, rows.count};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

}  // namespace host
