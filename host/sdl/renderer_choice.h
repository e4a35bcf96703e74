// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Which presenter the window uses. SDL's accelerated renderer pays off only on a GPU: where GL
// would run on a software rasteriser (Xvfb, virtual machines, remote X, Wine without a GPU)
// SDL's renderer costs more than a core for this picture, and the window's own framebuffer is
// far cheaper.
//
// Unless the user names one, the renderer tried is SDL's GL one on every system (on Windows too,
// where SDL would take direct3d first): GL says what it draws with, so a software rasteriser is
// seen and left, where Direct3D under Wine names a made-up card whatever draws. The window is
// made for the renderer that will draw it: flagged for OpenGL for a GL renderer only. A window
// flagged for OpenGL and drawn by direct3d sets Wine and the window manager rewriting its hints
// without end, and the window then neither fills the screen nor lets a message box be shown.
#pragma once

#include <SDL.h>

namespace host {

// Whether to try the accelerated renderer at all: not when the user asked for SDL's software
// renderer (SDL_RENDER_DRIVER=software), always when they named another, and otherwise only
// where the host may have a GPU and SDL has a GL renderer.
bool ShouldTryRenderer();

// The flags of the window for the renderer that GpuRendererFor will try: SDL_WINDOW_OPENGL for a
// GL renderer, none for another the user named.
Uint32 RendererWindowFlags();

// The accelerated renderer of window (made with RendererWindowFlags), when a GPU is behind it or
// the user named the renderer; null otherwise (nothing is left made).
SDL_Renderer* GpuRendererFor(SDL_Window* window);

}  // namespace host
