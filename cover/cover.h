// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// ZVKCOVER: the animated cover and its credits screen, from the command tail to the exit code.
//
// One object holds the whole program state; a fresh object is the zeroed state the run-time
// support gives a program at start. Run takes the start-up routines and then the cover, its
// wait, the credits, their wait and the end, in order; those parts are public so that a test can
// stop between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cover/graphics/bitmap_font.h"
#include "cover/graphics/mode_x.h"

namespace pc {
class Pc;
}

namespace cover {

class Cover {
 public:
  explicit Cover(pc::Pc& pc);

  // The whole program; it ends by pc::ProgramEnd with the exit code.
  [[noreturn]] void Run(std::string_view commandTail);

  // The console's start-up, then the graphics module's (the font).
  void StartUp();
  // The cover: the parameters, the palettes, the unchained mode, the picture, the frames and the
  // lettering, and the start of the cover wait. A picture file that cannot be opened ends the
  // program here.
  void ShowCover(std::string_view timeoutWord, std::string_view dateWord);
  // One frame of the cover wait: the ramp moves on, the countdown follows the clock, the key
  // test; true when the wait ends.
  bool CoverFrame();
  // The key drain and the way back to text mode with its own palette.
  void LeaveCover();
  // The rest of the run from the end of the cover wait: the way back to text mode, the credits
  // and their wait, and the end. Never inlined into Run, as the picture's error path is not:
  // the page's engine compiles a function whole on its first call, and neither is needed before
  // the cover's first frame.
  [[noreturn, gnu::noinline]] void Credits();
  // The credits screen and the start of its wait.
  void ShowCreditsScreen();
  // One pass of the credits wait: the clock, the key test; true when the wait ends.
  bool CreditsPass();
  // The key drain, a clear screen for DOS, and the end with exit code 0.
  [[noreturn]] void Finish();

  // The operations of the sequence.
  int32_t SecondsOfDay();
  void ElapsedCheck();
  void UpdateCountdown();
  void DrainKeys();
  void ShowCredits();

  ModeX& modeX() { return modeX_; }
  BitmapFont& font() { return font_; }

  // The program state, named as the sequence names it.
  int32_t Timeout = 0;
  bool TimedOut = false;
  PaletteBuffer WorkPalette{};
  PaletteBuffer SavedPalette{};
  std::string DateText;
  uint16_t FrameCount = 0;
  int32_t StartSeconds = 0;
  int32_t NowSeconds = 0;
  int16_t ShownCount = 0;
  std::string CountText;

 private:
  [[noreturn, gnu::noinline]] void PictureFileMissing(uint16_t error);
  // The key test that ends each frame or pass: a key waiting ends the wait; otherwise the
  // machine gets its idle point, and the time-out may end the wait.
  bool WaitEnds();

  pc::Pc& pc_;
  ModeX modeX_;
  BitmapFont font_;
};

}  // namespace cover
