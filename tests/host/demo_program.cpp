// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A tiny program on the common main, for the end-to-end tests of options, scripts and shots.
// Its first word picks what it does: "graphics" (the default) draws a few pixels in mode 13h,
// "text" writes a word in text mode, and both wait for Escape; "ready" is "graphics" that
// first says "ready" on standard error; "clock" shows the DOS time of day at the top of the
// text screen, rewritten before every look for Escape; "stdin" says "ready" and reads standard
// input to its end; "throw" fails with an exception.
#include <array>
#include <cstdio>
#include <stdexcept>

#include "host/program_main.h"

namespace {

std::unique_ptr<host::Frontend> NoWindow(const host::WindowOptions&, std::string& error) {
  error = "no display in the test";
  return nullptr;
}

void WaitForEscape(pc::Pc& pc) {
  for (;;) {
    const std::optional<uint16_t> key = pc.PeekWhileWaiting(false);
    if (!key) continue;
    pc.keyboard().Take(false);
    if ((*key & 0xFF) == 27) return;
  }
}

// HH:MM:SS.hh in the top-left corner, written through the BIOS teletype.
void ShowTime(pc::Pc& pc) {
  const pc::DosTime t = pc.dos().GetTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                t.hundredths);
  pc.bios().SetCursor({0, 0});
  for (const char* c = text; *c != 0; ++c) pc.bios().Teletype(static_cast<uint8_t>(*c), 7);
}

void ShowTimeUntilEscape(pc::Pc& pc) {
  for (;;) {
    ShowTime(pc);
    const std::optional<uint16_t> key = pc.PeekWhileWaiting(false);
    if (!key) continue;
    pc.keyboard().Take(false);
    if ((*key & 0xFF) == 27) return;
  }
}

void Body(pc::Pc& pc, const std::vector<std::string>& args) {
  const std::string mode = args.empty() ? "graphics" : args[0];
  if (mode == "throw") throw std::runtime_error("broken on purpose");
  if (mode == "stdin") {
    pc.LeaveStopMessage("ready");
    std::array<uint8_t, 1> byte{};
    uint16_t count = 0;
    while (pc.dos().Read(pc::Dos::kStdin, byte, count) == pc::doserr::kNone && count == 1) {
    }
    return;
  }
  if (mode == "clock") {
    ShowTimeUntilEscape(pc);
    return;
  }
  if (mode == "text") {
    const std::string word = "HELLO";
    for (size_t i = 0; i < word.size(); ++i) {
      pc.vga().SetTextChar(static_cast<int>(i), 0, static_cast<uint8_t>(word[i]));
    }
  } else {
    pc.bios().SetMode(0x13);
    for (uint16_t x = 0; x < 8; ++x) {
      pc.vga().WriteWindow(static_cast<uint16_t>(320 + x), static_cast<uint8_t>(x + 1));
    }
    if (mode == "ready") pc.LeaveStopMessage("ready");
  }
  WaitForEscape(pc);
}

}  // namespace

int main(int argc, char** argv) {
  const pc::ProgramSpec programSpec{.name = "frontend_demo",
                                    .title = "",  // the name
                                    .closeExitCode = 3,
                                    .summary = "A test program on the common main.",
                                    .usage = "[MODE]",
                                    .help = "Modes: graphics, text, ready, clock, stdin, throw.\n",
                                    .issueWords = {},
                                    .body = Body};
  return host::ProgramMain(argc, argv, programSpec, NoWindow);
}
