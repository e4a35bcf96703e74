// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

/* Preloaded into a program with a window: a virtual game controller that is plugged in after
 * the window opened, as a real one is: its device node appears in the input folder
 * ZV_PAD_PLUG_MS milliseconds (default 300) after the window's first look there, and the pad
 * is attached to SDL's joysticks at the first update of SDL's game controllers that follows.
 * The input folder is ZV_PAD_DEV_DIR (made here when unset), which the program's calls that
 * name /dev/input (opendir, access, inotify_add_watch) are given instead, so a device that the
 * program would not find in the real folder goes unseen. The pad is then pressed as
 * ZV_PAD_STEPS says. The steps are
 * "MS:WHAT" separated by ';', MS the milliseconds since that first look: "MS:BUTTON:1" and
 * "MS:BUTTON:0" press and let go a button (a b back guide start up down left right), "MS:AXIS:V"
 * moves an axis to V of [-32768, 32767] (x and y the left stick, rx and ry the right one, lt
 * and rt the triggers, let go at -32768, where they start), "MS:stall:N" holds the window's
 * wait up for N milliseconds, "MS:shot" is F12 on the keyboard, "MS:quit" closes the window.
 * Without steps the pad stays connected and untouched (bench/window_cpu.sh). Built with
 * _GNU_SOURCE, for dlsym's RTLD_NEXT. */
#include <SDL.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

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

/* The input folder in place of /dev/input: its device node is made by a thread of its own. */
static char devDir[4096];
static pthread_once_t devOnce = PTHREAD_ONCE_INIT;

static void RemoveDevice(void) {
  char node[4200];
  snprintf(node, sizeof node, "%s/event0", devDir);
  unlink(node);
  if (getenv("ZV_PAD_DEV_DIR") == NULL) rmdir(devDir);
}

static void* PlugIn(void* unused) {
  (void)unused;
  const char* ms = getenv("ZV_PAD_PLUG_MS");
  usleep((useconds_t)(ms != NULL ? atoi(ms) : 300) * 1000u);
  char node[4200];
  snprintf(node, sizeof node, "%s/event0", devDir);
  const int fd = open(node, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    fprintf(stderr, "virtual pad: cannot make %s\n", node);
    exit(3);
  }
  close(fd);
  return NULL;
}

/* At the window's first look in the input folder: the folder, and the thread that plugs in. */
static void MakeDevDir(void) {
  const char* given = getenv("ZV_PAD_DEV_DIR");
  if (given != NULL) {
    snprintf(devDir, sizeof devDir, "%s", given);
    mkdir(devDir, 0755);
  } else {
    snprintf(devDir, sizeof devDir, "/tmp/zv-pad-XXXXXX");
    if (mkdtemp(devDir) == NULL) {
      fprintf(stderr, "virtual pad: cannot make an input folder\n");
      exit(3);
    }
  }
  atexit(RemoveDevice);
  pthread_t thread;
  if (pthread_create(&thread, NULL, PlugIn, NULL) != 0) {
    fprintf(stderr, "virtual pad: cannot start its thread\n");
    exit(3);
  }
  pthread_detach(thread);
}

/* path, or the same place in the virtual pad's input folder when it is in /dev/input. */
static const char* InDevDir(const char* path, char* out, size_t size) {
  static const char kInput[] = "/dev/input";
  const size_t n = sizeof kInput - 1;
  if (path == NULL || strncmp(path, kInput, n) != 0 || (path[n] != '\0' && path[n] != '/'))
    return path;
  pthread_once(&devOnce, MakeDevDir);
  snprintf(out, size, "%s%s", devDir, path + n);
  return out;
}

/* The C library declares these with parameters named by reserved identifiers, which a
 * definition of ours does not take.
 * NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name) */
DIR* opendir(const char* path) {
  static DIR* (*real)(const char*);
  if (real == NULL) real = (DIR * (*)(const char*)) dlsym(RTLD_NEXT, "opendir");
  char moved[4200];
  return real(InDevDir(path, moved, sizeof moved));
}

/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): as opendir. */
int access(const char* path, int mode) {
  static int (*real)(const char*, int);
  if (real == NULL) real = (int (*)(const char*, int))dlsym(RTLD_NEXT, "access");
  char moved[4200];
  return real(InDevDir(path, moved, sizeof moved), mode);
}

/* NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): as opendir. */
int inotify_add_watch(int fd, const char* path, uint32_t mask) {
  static int (*real)(int, const char*, uint32_t);
  if (real == NULL)
    real = (int (*)(int, const char*, uint32_t))dlsym(RTLD_NEXT, "inotify_add_watch");
  char moved[4200];
  return real(fd, InDevDir(path, moved, sizeof moved), mask);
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
