// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Which presenter the window uses. SDL's accelerated renderer pays off only on a GPU: where GL
// would run on a software rasteriser (Xvfb, virtual machines, remote X) SDL's default renderer
// costs more than a core for this picture, and the window's own framebuffer is far cheaper.
#pragma once

#include <SDL.h>

namespace pc {

// Whether to try the accelerated renderer at all: not when the user asked for SDL's software
// renderer (SDL_RENDER_DRIVER=software), always when they named another, and otherwise only
// where the host may have a GPU.
bool ShouldTryRenderer();

// The accelerated renderer of window, when a GPU is behind it or the user named the renderer;
// null otherwise (nothing is left made).
SDL_Renderer* GpuRendererFor(SDL_Window* window);

}  // namespace pc
