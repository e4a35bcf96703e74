// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/window_events.h"

#include <cstdint>

namespace host {

HandledEvent WindowEvents::Handle(const SDL_Event& event, const PictureArea& area) {
  switch (event.type) {
    case SDL_QUIT:
      return Close();
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_WINDOWEVENT:
      // SDL follows the close of the last window with SDL_QUIT; both go through Close(), which
      // passes on only the first.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Close();
      return HandledEvent{std::nullopt, HandleWindowEvent(event.window, area)};
    case SDL_MOUSEMOTION:
      UpdatePointer(event.motion.x, event.motion.y, area);
      return {};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A reset can lose what the textures held, so redrawing only the changed rows would not be
      // enough.
      return HandledEvent{std::nullopt, true};
    default:
      return {};
  }
}

HandledEvent WindowEvents::Close() {
  if (closeSent_) return {};
  closeSent_ = true;
  return HandledEvent{FrontendEvent::Close()};
}

HandledEvent WindowEvents::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  const Uint16 mod = key.keysym.mod;
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT) != 0) {
    // A held key repeats, and each repeat would toggle again. The repeat is swallowed, not passed
    // to the machine; repeats of ordinary keys below do go through.
    if (key.repeat != 0) return {};
    ToggleFullscreen();
    return HandledEvent{std::nullopt, true};
  }
  if (code == SDL_SCANCODE_F12) {
    if (key.repeat != 0) return {};
    return HandledEvent{FrontendEvent::ShotRequest()};
  }
  Modifiers mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = (mod & KMOD_ALT) != 0;
  mods.capsLock = (mod & KMOD_CAPS) != 0;
  mods.numLock = (mod & KMOD_NUM) != 0;
  const SDL_Keycode sym = key.keysym.sym;
  // The scancode tells the key's place and the keycode its letter in the user's layout: on a
  // German keyboard the key at the US Y gives SDL_SCANCODE_Y and 'z'. Keys without a letter from a
  // to z give 0.
  const char32_t layoutChar = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char32_t>(sym) : 0;
  return HandledEvent{FrontendEvent::Key(static_cast<KeyPos>(code), mods, layoutChar)};
}

// Returns whether the whole window must be drawn again.
bool WindowEvents::HandleWindowEvent(const SDL_WindowEvent& event, const PictureArea& area) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      return true;
    case SDL_WINDOWEVENT_ENTER: {
      int x = 0, y = 0;
      // The enter event carries no position, so SDL is asked for it.
      SDL_GetMouseState(&x, &y);
      UpdatePointer(x, y, area);
      return false;
    }
    case SDL_WINDOWEVENT_LEAVE:
      if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
      // Cleared so that the next entry over the picture hides the pointer again.
      pointerHidden_ = false;
      return false;
    default:
      return false;
  }
}

// Mouse positions are in the window's logical units; the letterbox is in physical pixels.
void WindowEvents::UpdatePointer(int x, int y, const PictureArea& area) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  // Widened to 64 bits before the product, which could overflow an int. With a window 800 units
  // wide and an output of 1600 pixels, x = 100 becomes pixel 200.
  const int64_t px = int64_t{x} * area.outputWidth_px / w;
  const int64_t py = int64_t{y} * area.outputHeight_px / h;
  const Letterbox& box = area.box;
  const bool over = area.shown && px >= box.x_px && px < box.x_px + box.width_px &&
                    py >= box.y_px && py < box.y_px + box.height_px;
  // SDL is called only when the pointer crosses the picture's edge, not on each motion.
  if (over != pointerHidden_) {
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    pointerHidden_ = over;
  }
}

void WindowEvents::ToggleFullscreen() {
  // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
  // counts and is left for a plain window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0u : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
}

}  // namespace host
