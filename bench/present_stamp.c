// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

/* present_stamp.so: preloaded into a program that shows its window through SDL2
 * (LD_PRELOAD=.../present_stamp.so PROGRAM ...), it stamps the program's presents without
 * the program knowing: at the first one "first_present_ns N path P" on standard error
 * (CLOCK_MONOTONIC, taken when the present has returned; P is "framebuffer" for the window's
 * own surface, else the renderer's name), and at the program's end "presents N seconds S fps F",
 * the presents after the first over the time since it, and "intervals N p50 A p99 B max C" (ms)
 * of the times between presents: the frame pacing. exec_stamp.c gives the start.
 *
 * Build: cc -O2 -shared -fPIC -o present_stamp.so present_stamp.c $(sdl2-config --cflags) -ldl
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long first_ns;
static long long last_ns;
static long presents;
/* The times between presents, for the pacing: an hour at 70 frames a second. */
#define MAX_INTERVALS 252000
static float intervals_ms[MAX_INTERVALS];
static long intervals;

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void stamp(const char *path)
{
    long long now = now_ns();
    if (presents++ == 0) {
        first_ns = now;
        fprintf(stderr, "first_present_ns %lld path %s\n", first_ns, path);
    } else if (intervals < MAX_INTERVALS) {
        intervals_ms[intervals++] = (float)((now - last_ns) / 1e6);
    }
    last_ns = now;
}

static int by_value(const void *a, const void *b)
{
    float x = *(const float *)a, y = *(const float *)b;
    return (x > y) - (x < y);
}

static void *real(const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (f == NULL) {
        fprintf(stderr, "present_stamp: no %s\n", name);
    }
    return f;
}

int SDL_UpdateWindowSurface(SDL_Window *window)
{
    static int (*next)(SDL_Window *);
    if (next == NULL) next = (int (*)(SDL_Window *))real("SDL_UpdateWindowSurface");
    int result = next(window);
    stamp("framebuffer");
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window *window, const SDL_Rect *rects, int count)
{
    static int (*next)(SDL_Window *, const SDL_Rect *, int);
    if (next == NULL)
        next = (int (*)(SDL_Window *, const SDL_Rect *, int))real("SDL_UpdateWindowSurfaceRects");
    int result = next(window, rects, count);
    stamp("framebuffer");
    return result;
}

void SDL_RenderPresent(SDL_Renderer *renderer)
{
    static void (*next)(SDL_Renderer *);
    if (next == NULL) next = (void (*)(SDL_Renderer *))real("SDL_RenderPresent");
    next(renderer);
    SDL_RendererInfo info;
    stamp(presents == 0 && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "renderer");
}

__attribute__((destructor)) static void report(void)
{
    if (presents == 0) return;
    double seconds = (now_ns() - first_ns) / 1e9;
    fprintf(stderr, "presents %ld seconds %.3f fps %.2f\n", presents, seconds,
            seconds > 0 ? (presents - 1) / seconds : 0.0);
    if (intervals == 0) return;
    qsort(intervals_ms, (size_t)intervals, sizeof intervals_ms[0], by_value);
    fprintf(stderr, "intervals %ld p50 %.2f p99 %.2f max %.2f\n", intervals,
            intervals_ms[intervals / 2], intervals_ms[intervals * 99 / 100],
            intervals_ms[intervals - 1]);
}
