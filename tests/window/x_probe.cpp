// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the window tests need from the X server and from shots, beyond what xdotool does:
//
//   x_probe close WINDOW             asks the window to close, as a window manager does
//                                    (WM_DELETE_WINDOW), not by destroying it
//   x_probe size WINDOW              prints the client area as WIDTHxHEIGHT
//   x_probe grab WINDOW OUT.png      writes the client area as an RGB PNG
//   x_probe picture WINDOW SHOT.png  checks that the window shows the shot as the letterbox
//                                    says: black bars, and inside the 4:3 rectangle the shot's
//                                    colours, exactly where the scaling is a whole multiple
//                                    and wherever a pixel's neighbourhood is flat otherwise
//   x_probe same A.png B.png [--indices]
//                                    compares two shots' pixels (and palettes, unless
//                                    --indices: an animating palette differs from frame to frame)
//   x_probe title PROGRAM            prints the title of the program's window (roamer, zvkcover),
//                                    as its ProgramSpec gives it
//
// Exit code 0 on success, 1 on a failed check, 2 on a usage or I/O fault.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/letterbox.h"
#include "launcher/running_order.h"
#include "tests/support/png_reader.h"

namespace {

struct Image {
  int width = 0, height = 0;
  bool indexed = false;
  std::vector<uint8_t> indices;  // indexed only
  std::vector<uint8_t> palette;  // indexed only: 3 bytes per entry
  std::vector<uint8_t> rgb;      // always: 3 bytes per pixel

  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A shot or a grab as x_probe compares it: the shared reader's PNG, 8-bit indexed or RGB, with
// the colours of every pixel spelled out.
bool ReadPng(const char* path, Image& image) {
  test::PngContents png;
  std::string error;
  if (!test::ReadPng(path, png, error) || png.bitDepth != 8 ||
      (png.colourType != PNG_COLOR_TYPE_PALETTE && png.colourType != PNG_COLOR_TYPE_RGB)) {
    return false;
  }
  const int w = static_cast<int>(png.width);
  const int h = static_cast<int>(png.height);
  image.width = w;
  image.height = h;
  image.indexed = png.colourType == PNG_COLOR_TYPE_PALETTE;
  image.rgb.resize(static_cast<size_t>(w) * h * 3);
  if (!image.indexed) {
    for (int y = 0; y < h; ++y) {
      std::memcpy(&image.rgb[static_cast<size_t>(y) * w * 3], &png.pixels[y * png.rowBytes],
                  static_cast<size_t>(w) * 3);
    }
    return true;
  }
  image.palette.assign(768, 0);
  for (size_t i = 0; i < png.palette.size() && i < 256; ++i) {
    std::memcpy(&image.palette[i * 3], png.palette[i].data(), 3);
  }
  image.indices.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t index = png.pixels[y * png.rowBytes + static_cast<size_t>(x)];
      image.indices[static_cast<size_t>(y) * w + x] = index;
      std::memcpy(&image.rgb[(static_cast<size_t>(y) * w + x) * 3], &image.palette[index * 3], 3);
    }
  }
  return true;
}

bool WriteRgbPng(const char* path, const Image& image) {
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&out, path, 0, image.rgb.data(), 0, nullptr) != 0;
}

Window ParseWindow(const char* text) {
  return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

bool Grab(Display* display, Window window, Image& image) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (shot == nullptr) return false;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return uint8_t{0};
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
  };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      uint8_t* out = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      out[0] = channel(pixel, shot->red_mask);
      out[1] = channel(pixel, shot->green_mask);
      out[2] = channel(pixel, shot->blue_mask);
    }
  }
  XDestroyImage(shot);
  return true;
}

pc::PixelAspect AspectOf(const Image& shot) {
  if (shot.width == 320 && shot.height == 200) return {5, 6};
  if (shot.width == 720 && shot.height == 400) return {20, 27};
  return {1, 1};
}

bool Near(const uint8_t* a, const uint8_t* b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int{a[i]} - int{b[i]}) > tolerance) return false;
  }
  return true;
}

// True when the shot's pixel and its eight neighbours have one colour.
bool Flat(const Image& shot, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = std::clamp(x + dx, 0, shot.width - 1);
      const int ny = std::clamp(y + dy, 0, shot.height - 1);
      if (std::memcmp(shot.At(nx, ny), shot.At(x, y), 3) != 0) return false;
    }
  }
  return true;
}

// What a picture check has counted.
struct PictureTally {
  long checked = 0, wrong = 0, barsWrong = 0;
};

// The window's pixel (x, y), inside the picture's rectangle, against the shot's pixel under its
// centre. A scaled picture's pixel is checked only where the shot is flat around it.
void CheckPicturePixel(const Image& window, const Image& shot, const host::Letterbox& box,
                       bool whole, int x, int y, PictureTally& tally) {
  const uint8_t* got = window.At(x, y);
  const int sx =
      static_cast<int>((2 * int64_t{x - box.x_px} + 1) * shot.width / (2 * box.width_px));
  const int sy =
      static_cast<int>((2 * int64_t{y - box.y_px} + 1) * shot.height / (2 * box.height_px));
  if (!whole && !Flat(shot, sx, sy)) return;
  ++tally.checked;
  if (Near(got, shot.At(sx, sy), whole ? 0 : 2)) return;
  if (tally.wrong < 5) {
    std::fprintf(stderr, "window (%d,%d) = %d,%d,%d; shot (%d,%d) = %d,%d,%d\n", x, y, got[0],
                 got[1], got[2], sx, sy, shot.At(sx, sy)[0], shot.At(sx, sy)[1],
                 shot.At(sx, sy)[2]);
  }
  ++tally.wrong;
}

int CheckPicture(const Image& window, const Image& shot) {
  const host::Letterbox box =
      host::ComputeLetterbox(shot.width, shot.height, AspectOf(shot), window.width, window.height);
  const bool whole =
      box.intermediateWidth_px == box.width_px && box.intermediateHeight_px == box.height_px;
  PictureTally tally;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= box.x_px && x < box.x_px + box.width_px && y >= box.y_px &&
                          y < box.y_px + box.height_px;
      if (inside) {
        CheckPicturePixel(window, shot, box, whole, x, y, tally);
        continue;
      }
      static const uint8_t kBlack[3] = {0, 0, 0};
      if (!Near(window.At(x, y), kBlack, 0)) ++tally.barsWrong;
    }
  }
  const long area = long{box.width_px} * box.height_px;
  std::printf(
      "picture %dx%d at %d,%d in %dx%d, intermediate %dx%d: %ld of %ld pixels checked, "
      "%ld differ, %ld bar pixels not black\n",
      box.width_px, box.height_px, box.x_px, box.y_px, window.width, window.height,
      box.intermediateWidth_px, box.intermediateHeight_px, tally.checked, area, tally.wrong,
      tally.barsWrong);
  // A picture with almost nothing flat would prove nothing.
  if (tally.checked * 4 < area) {
    std::fprintf(stderr, "too few flat pixels to check\n");
    return 1;
  }
  return tally.wrong == 0 && tally.barsWrong == 0 ? 0 : 1;
}

int Same(const Image& a, const Image& b, bool indicesOnly) {
  if (a.width != b.width || a.height != b.height || a.indexed != b.indexed) {
    std::fprintf(stderr, "shots differ in size or kind: %dx%d%s and %dx%d%s\n", a.width, a.height,
                 a.indexed ? " indexed" : "", b.width, b.height, b.indexed ? " indexed" : "");
    return 1;
  }
  if (a.indexed && indicesOnly) {
    if (a.indices != b.indices) {
      std::fprintf(stderr, "the shots' pixels differ\n");
      return 1;
    }
    return 0;
  }
  if (a.rgb != b.rgb || a.indices != b.indices || a.palette != b.palette) {
    std::fprintf(stderr, "the shots differ\n");
    return 1;
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: x_probe close|size WINDOW | grab WINDOW OUT.png | picture WINDOW SHOT.png"
               " | same A.png B.png [--indices] | title PROGRAM\n");
  return 2;
}

// same A.png B.png [--indices]
int CompareShots(int argc, char** argv) {
  if (argc < 4) return Usage();
  Image a, b;
  if (!ReadPng(argv[2], a) || !ReadPng(argv[3], b)) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[2], argv[3]);
    return 2;
  }
  return Same(a, b, argc > 4 && std::string(argv[4]) == "--indices");
}

// close WINDOW: the window manager's request to close, as its close button sends it.
int SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const int result = XSendEvent(display, window, False, NoEventMask, &event) != 0 ? 0 : 2;
  XSync(display, False);
  return result;
}

// size WINDOW
int PrintSize(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 2;
  std::printf("%dx%d\n", attributes.width, attributes.height);
  return 0;
}

// grab WINDOW OUT.png
int GrabToFile(Display* display, Window window, const char* path) {
  Image image;
  return Grab(display, window, image) && WriteRgbPng(path, image) ? 0 : 2;
}

// picture WINDOW SHOT.png
int CheckWindowPicture(Display* display, Window window, const char* shotPath) {
  Image image, shot;
  if (!Grab(display, window, image) || !ReadPng(shotPath, shot)) {
    std::fprintf(stderr, "cannot grab the window or read %s\n", shotPath);
    return 2;
  }
  return CheckPicture(image, shot);
}

int PrintTitle(const std::string& program) {
  for (const zorbvelk::IssueProgram which :
       {zorbvelk::IssueProgram::kCover, zorbvelk::IssueProgram::kWalker}) {
    const pc::ProgramSpec& programSpec = zorbvelk::ProgramSpecOf(which);
    if (programSpec.name == program) {
      std::printf("%s\n", programSpec.title.c_str());
      return 0;
    }
  }
  std::fprintf(stderr, "no program '%s' in the issue\n", program.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "same") return CompareShots(argc, argv);
  if (command == "title") return PrintTitle(argv[2]);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const Window window = ParseWindow(argv[2]);
  int result = 2;
  if (command == "close") {
    result = SendClose(display, window);
  } else if (command == "size") {
    result = PrintSize(display, window);
  } else if (command == "grab" && argc >= 4) {
    result = GrabToFile(display, window, argv[3]);
  } else if (command == "picture" && argc >= 4) {
    result = CheckWindowPicture(display, window, argv[3]);
  } else {
    result = Usage();
  }
  XCloseDisplay(display);
  return result;
}
