// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/web/web.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "host/frame_change.h"
#include "host/letterbox.h"
#include "host/shot.h"
#include "host/web/dom_key_codes.h"
#include "host/window.h"

namespace host {
namespace {

// The page side of the frontend. Every function reads the Module object of its own instance,
// so several programs on one page do not meet.

// The frame's rows first to first + count are put on the canvas; all of them when the canvas
// is new or had another size (resizing clears it).
// The EM_JS bodies down to "clang-format on" are JavaScript, laid out as such; the formatter
// would read them as C++ and break their lines apart.
// clang-format off
EM_JS(void, ZvPutFrame, (const uint32_t* rgba, int width, int height, int first, int count,
                         int aspectNum, int aspectDen), {
  var canvas = Module['canvas'];
  if (canvas) {
    if (canvas.width !== width || canvas.height !== height || !Module['zvContext']) {
      canvas.width = width;
      canvas.height = height;
      // Opaque, as the picture is: drawing from it copies rather than blends.
      Module['zvContext'] = canvas.getContext("2d", {alpha: false});
      first = 0;
      count = height;
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module['zvContext'].putImageData(new ImageData(bytes, width, height), 0, 0, 0, first, width,
                                     count);
  }
  if (Module['onFrame']) Module['onFrame'](width, height, aspectNum, aspectDen);
});

// The next queued key-down into code and key (UTF-8, cut to their sizes); its modifier bits,
// or -1 when the queue is empty.
EM_JS(int, ZvNextKey, (char* code, int codeSize, char* key, int keySize), {
  var queue = Module['zvKeys'];
  if (!queue || queue.length === 0) return -1;
  var event = queue.shift();
  stringToUTF8(String(event.code || ""), code, codeSize);
  stringToUTF8(String(event.key || ""), key, keySize);
  return (event.bits | 0) & 0xFF;
});

// The pads of the page's oldest queued gamepad frame into pads (index, held, x, y each, up to
// max of them); their count, or -1 when no frame is queued.
EM_JS(int, ZvNextPadFrame, (int* pads, int max), {
  var queue = Module['zvPads'];
  if (!queue || queue.length === 0) return -1;
  var frame = queue.shift();
  var n = Math.min(frame.length, max);
  for (var i = 0; i < n; i++) {
    HEAP32[(pads >> 2) + i * 4] = frame[i].index | 0;
    HEAP32[(pads >> 2) + i * 4 + 1] = frame[i].held | 0;
    HEAP32[(pads >> 2) + i * 4 + 2] = frame[i].x | 0;
    HEAP32[(pads >> 2) + i * 4 + 3] = frame[i].y | 0;
  }
  return n;
});

EM_JS(void, ZvPadGuide, (), {
  if (Module['onPadGuide']) Module['onPadGuide']();
});

EM_JS(int, ZvCloseAsked, (), {
  return Module['zvClose'] ? 1 : 0;
});

EM_JS(void, ZvScreenText, (const char* text), {
  if (Module['onScreenText']) Module['onScreenText'](UTF8ToString(text));
});

EM_JS(void, ZvSetTitle, (const char* title), {
  if (Module['onTitle']) Module['onTitle'](UTF8ToString(title));
});
// clang-format on

}  // namespace

// Only the rows that differ from the frame shown are converted and put on the canvas: the
// credits' blinking cursor costs its own rows, not the whole picture.
void WebFrontend::Present(const pc::Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  const auto width = static_cast<size_t>(frame.width);
  const size_t count = width * static_cast<size_t>(frame.height);
  if (frame.pixels.size() < count) return;
  const RowBand changed = haveFrame_ ? ChangedRows(shown_, frame) : RowBand{0, frame.height};
  shown_ = frame;
  haveFrame_ = true;
  if (changed.Empty()) return;
  std::array<uint32_t, 256> words = pc::ArgbColours(frame);
  for (uint32_t& word : words) word = ArgbToCanvasWord(word);
  pixels_.resize(count);
  const size_t start = static_cast<size_t>(changed.first) * width;
  const size_t end = static_cast<size_t>(changed.End()) * width;
  for (size_t i = start; i < end; ++i) pixels_[i] = words[frame.pixels[i]];
  // The text of a text screen for the page's readers, before its picture, once for each
  // screen that differs from the one before: a blinking cursor changes the picture, not the
  // text.
  std::string text = frame.textMode ? TextRows(frame) : std::string();
  if (text != shownText_) {
    shownText_ = std::move(text);
    ZvScreenText(shownText_.c_str());
  }
  ZvPutFrame(pixels_.data(), frame.width, frame.height, changed.first, changed.count,
             frame.aspect.num, frame.aspect.den);
}

FrontendEvents WebFrontend::Drain() {
  FrontendEvents happened;
  if (!closeSent_ && ZvCloseAsked() != 0) {
    closeSent_ = true;
    happened.push_back(FrontendEvent::Close());
  }
  char code[40];
  char key[16];
  for (int bits; (bits = ZvNextKey(code, sizeof code, key, sizeof key)) >= 0;) {
    const KeyPos pos = DomCodeToKeyPos(code);
    if (pos == KeyPos::kNone) continue;
    happened.push_back(FrontendEvent::Key(pos, DomBitsToModifiers(static_cast<unsigned>(bits)),
                                          DomKeyToLayoutChar(key)));
  }
  DrainPads(happened);
  return happened;
}

void WebFrontend::DrainPads(FrontendEvents& happened) {
  const pc::TimeNs nowNs = static_cast<pc::TimeNs>(emscripten_get_now() * 1e6);
  int toggles = 0;
  constexpr int kMaxPads = 8;
  std::array<int, kMaxPads * 4> frame{};
  for (int n; (n = ZvNextPadFrame(frame.data(), kMaxPads)) >= 0;) {
    // A pad missing from the frame was disconnected: it holds nothing any more.
    std::vector<Pad> seen;
    for (int i = 0; i < n; ++i) {
      const int* pad = &frame[static_cast<size_t>(i) * 4];
      auto known =
          std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.index == pad[0]; });
      seen.push_back(known != pads_.end() ? *known : Pad{pad[0], {}});
      const PadControls held =
          static_cast<PadControls>(pad[1]) | StickControls(pad[2], pad[3], 32767);
      seen.back().keys.Update(held, nowNs, happened, toggles);
    }
    pads_ = std::move(seen);
  }
  for (Pad& pad : pads_) pad.keys.Update(pad.keys.Held(), nowNs, happened, toggles);
  for (; toggles > 0; --toggles) ZvPadGuide();
}

FrontendEvents WebFrontend::Idle(pc::TimeNs forNs) {
  FrontendEvents happened = Drain();
  if (!happened.empty()) return happened;
  // The browser gets its turn at every wait, even one without time left, so that the page
  // stays alive while a program runs behind time.
  const pc::TimeNs ms = forNs > 0 ? std::min<pc::TimeNs>((forNs + 999'999) / 1'000'000, 1000) : 0;
  emscripten_sleep(static_cast<unsigned>(ms));
  return Drain();
}

void WebFrontend::SetTitle(const std::string& title) {
  ZvSetTitle(title.c_str());
}

std::unique_ptr<Frontend> OpenWindow(const WindowOptions& options, std::string& error) {
  (void)options;
  (void)error;
  return std::make_unique<WebFrontend>();
}

}  // namespace host

// Where a picture of frameWidth x frameHeight pixels of the pixel aspect num:den goes on the
// page's screen of width x height device pixels, by the window's rule: the address of six
// numbers, the x, y, width and height of the picture's rectangle and the width and height of its
// whole-pixel step, which the page reads from the module's memory. They hold until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const int32_t* zv_letterbox(int frameWidth, int frameHeight,
                                                            int num, int den, int width,
                                                            int height) {
  static std::array<int32_t, 6> place{};
  const host::Letterbox box =
      host::ComputeLetterbox(frameWidth, frameHeight, pc::PixelAspect{num, den}, width, height);
  place = {box.x_px,
           box.y_px,
           box.width_px,
           box.height_px,
           box.intermediateWidth_px,
           box.intermediateHeight_px};
  return place.data();
}
