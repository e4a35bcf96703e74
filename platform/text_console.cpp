// The console unit of a run-time library: it writes straight into the colour text buffer with
// its current attribute, keeps the BIOS cursor in step, reads keys through the keyboard BIOS,
// and watches for Ctrl-Break, which it answers with "^C" and the end of the program.
#include "platform/text_console.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/startup.h"

namespace pc {

namespace {

constexpr int kCols = Vga::kTextCols;
constexpr int kRows = Vga::kTextRows;
constexpr uint8_t kBlank = ' ';
constexpr int kBreakExitCode = 255;

// Pulls a cursor set outside the 80x25 cells to the nearest one: row 30, column 85 becomes row 24,
// column 79.
CursorPos OnScreen(CursorPos pos) {
  return {std::clamp(pos.row, 0, kRows - 1), std::clamp(pos.col, 0, kCols - 1)};
}

}  // namespace

TextConsole::TextConsole(Machine& machine) : machine_(machine) {}

void TextConsole::Init() {
  VideoBios& bios = machine_.bios();
  const uint8_t mode = bios.GetMode().mode;
  // Must come before the reads below, so that the cursor and the attribute come from a text
  // screen.
  if (mode > 3 && mode != 7) bios.SetMode(3);
  const CursorPos at = OnScreen(bios.GetCursor());
  // Takes over the colours under the cursor without bit 7, the blink bit: 9Fh becomes 1Fh.
  attr_ = static_cast<uint8_t>(machine_.vga().Text(at.col, at.row).attr & 0x7F);
  watchBreak_ = true;
}

void TextConsole::SetTextColour(uint8_t colour) {
  // Bit 7 of colour passes through as blink, bits 4-6 keep the background: 1Fh with colour 8Eh
  // gives 1Eh plus blink, 9Eh.
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void TextConsole::SetBackground(uint8_t colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextConsole::ClearScreen() {
  Vga& vga = machine_.vga();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) vga.SetText(col, row, {kBlank, attr_});
  }
  machine_.bios().SetCursor({0, 0});
}

void TextConsole::Write(std::string_view text) {
  CheckBreak();
  for (const char c : text) PutChar(static_cast<uint8_t>(c));
}

void TextConsole::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextConsole::ScrollScreenUp() {
  Vga& vga = machine_.vga();
  // Runs from the top down, so each row is copied before it is overwritten.
  for (int row = 1; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) vga.SetText(col, row - 1, vga.Text(col, row));
  }
  for (int col = 0; col < kCols; ++col) vga.SetText(col, kRows - 1, {kBlank, attr_});
}

void TextConsole::PutChar(uint8_t ch) {
  VideoBios& bios = machine_.bios();
  Vga& vga = machine_.vga();
  CursorPos pos = OnScreen(bios.GetCursor());
  switch (ch) {
    case 0x07:  // the bell: this PC has no speaker
      return;
    case 0x08:
      if (pos.col > 0) --pos.col;
      break;
    case 0x0A:
      ++pos.row;
      break;
    case 0x0D:
      pos.col = 0;
      break;
    default:
      vga.SetText(pos.col, pos.row, {ch, attr_});
      if (++pos.col == kCols) {
        pos.col = 0;
        ++pos.row;
      }
      break;
  }
  // One scroll is enough: the row started on the screen and grew by at most one.
  if (pos.row == kRows) {
    ScrollScreenUp();
    pos.row = kRows - 1;
  }
  bios.SetCursor(pos);
}

void TextConsole::CheckBreak() {
  if (watchBreak_ && machine_.keyboard().BreakFlag()) Break();
}

// Flag and queued keys go first, so the break is not seen twice. PutChar is used because Write
// would check for a break again. The throw unwinds to Runner::Run, which returns the code.
void TextConsole::Break() {
  Keyboard& keyboard = machine_.keyboard();
  keyboard.ClearBreakFlag();
  keyboard.Flush();
  pendingScan_ = -1;
  for (const char c : std::string_view("^C\r\n")) PutChar(static_cast<uint8_t>(c));
  throw ProgramEnd{kBreakExitCode};
}

bool TextConsole::KeyPressed() {
  return pendingScan_ >= 0 || machine_.keyboard().Peek(false).has_value();
}

// A key without a character takes two calls: word 4800h returns 0 now and 48h, held in
// pendingScan_, next time.
uint8_t TextConsole::ReadKey() {
  CheckBreak();
  uint8_t ch = 0;
  if (pendingScan_ >= 0) {
    ch = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
  } else {
    const uint16_t word = machine_.WaitKey(false);
    ch = static_cast<uint8_t>(word & 0xFF);
    // Tested before the low byte alone, or Ctrl-Break would pass for an extended key with scan
    // code 0.
    if (word == 0x0000) {
      if (watchBreak_) Break();
      ch = 0x03;  // Ctrl-Break reads as Ctrl-C
    } else if (ch == 0) {
      pendingScan_ = word >> 8;
    }
  }
  // The break flag may have been set while WaitKey was idling.
  CheckBreak();
  return ch;
}

std::string TextConsole::ReadLine() {
  // Drops the second half of an extended key left by ReadKey, so it cannot surface after the line.
  pendingScan_ = -1;
  std::string line;
  for (;;) {
    CheckBreak();
    const uint16_t word = machine_.WaitKey(false);
    if (word == 0x0000 && watchBreak_) Break();
    CheckBreak();
    const auto ch = static_cast<uint8_t>(word & 0xFF);
    if (ch == 0x0D) {
      PutChar(0x0D);
      PutChar(0x0A);
      return line;
    }
    if (ch == 0x08) {
      // Steps back, blanks the cell and steps back again; with nothing typed, the text before the
      // input stays.
      if (!line.empty()) {
        line.pop_back();
        PutChar(0x08);
        PutChar(kBlank);
        PutChar(0x08);
      }
    } else if (ch >= 0x20 && line.size() < kMaxLine) {
      // Extended keys, other control codes and characters beyond kMaxLine are ignored without an
      // echo.
      line.push_back(static_cast<char>(ch));
      PutChar(ch);
    }
  }
}

}  // namespace pc
