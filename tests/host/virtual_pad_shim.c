// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

/* Preloaded into a program with a window: a virtual game controller that is plugged in at the
 * window's first look at its controllers, and pressed as ZV_PAD_STEPS says. The steps are
 * "MS:WHAT" separated by ';', MS the milliseconds since that first look: "MS:BUTTON:1" and
 * "MS:BUTTON:0" press and let go a button (a b back guide start up down left right), "MS:AXIS:V"
 * moves an axis to V of [-32768, 32767] (x and y the left stick, rx and ry the right one, lt
 * and rt the triggers, let go at -32768, where they start), "MS:stall:N" holds the window's
 * wait up for N milliseconds, "MS:shot" is F12 on the keyboard, "MS:quit" closes the window.
 * Without steps the pad stays connected and untouched (bench/window_cpu.sh). Built with
 * _GNU_SOURCE, for dlsym's RTLD_NEXT. */
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* const kButtons[] = {"a",  "b",    "back", "guide", "start",
                                       "up", "down", "left", "right"};
enum { kButtonCount = 9 };
static const char* const kAxes[] = {"x", "y", "rx", "ry", "lt", "rt"};
enum { kAxisCount = 6 };

static SDL_Joystick* pad;
static Uint64 startMs;
static const char* next;

static void Attach(void) {
  SDL_VirtualJoystickDesc desc;
  memset(&desc, 0, sizeof desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = kAxisCount;
  desc.nbuttons = kButtonCount;
  desc.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    fprintf(stderr, "virtual pad: %s\n", SDL_GetError());
    exit(3);
  }
  char guid[64], mapping[256];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  memset(guid + 4, '0', 4);
  snprintf(mapping, sizeof mapping,
           "%s,Test pad,a:b0,b:b1,back:b2,guide:b3,start:b4,dpup:b5,dpdown:b6,dpleft:b7,"
           "dpright:b8,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,",
           guid);
  SDL_GameControllerAddMapping(mapping);
  pad = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualAxis(pad, 4, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(pad, 5, SDL_JOYSTICK_AXIS_MIN);
  startMs = SDL_GetTicks64();
  next = getenv("ZV_PAD_STEPS");
}

static void Key(SDL_Scancode code) {
  SDL_Event event;
  memset(&event, 0, sizeof event);
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&event);
}

/* One step: a key of the keyboard's, an end, a stall of the wait, or a button or axis set. */
static void Take(const char* what, int value) {
  if (strcmp(what, "shot") == 0) {
    Key(SDL_SCANCODE_F12);
  } else if (strcmp(what, "quit") == 0) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  } else if (strcmp(what, "stall") == 0) {
    SDL_Delay((Uint32)value);
  } else {
    for (int i = 0; i < kButtonCount; ++i) {
      if (strcmp(what, kButtons[i]) == 0) SDL_JoystickSetVirtualButton(pad, i, (Uint8)value);
    }
    for (int i = 0; i < kAxisCount; ++i) {
      if (strcmp(what, kAxes[i]) == 0) SDL_JoystickSetVirtualAxis(pad, i, (Sint16)value);
    }
  }
}

/* Takes the steps that are due. */
static void Step(void) {
  while (next != NULL && *next != '\0') {
    char what[16] = "";
    unsigned long ms = 0;
    int value = 0, used = 0;
    const int got = sscanf(next, "%lu:%15[a-z]%n:%d%n", &ms, what, &used, &value, &used);
    if (got < 2) {
      fprintf(stderr, "virtual pad: bad step at '%s'\n", next);
      exit(3);
    }
    if (SDL_GetTicks64() - startMs < ms) return;
    next += used;
    if (*next == ';') ++next;
    Take(what, value);
  }
}

void SDL_GameControllerUpdate(void) {
  static void (*real)(void);
  if (real == NULL) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GameControllerUpdate");
  if (pad == NULL) Attach();
  Step();
  real();
}
