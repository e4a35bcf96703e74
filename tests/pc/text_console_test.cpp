// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The console unit: start-up, colours, writing into the text buffer, keys, lines and
// Ctrl-Break.
#include <string>

#include "host/key_names.h"
#include "tests/pc/dos_fixture.h"
#include "tests/support/program_end.h"

namespace pc {
namespace {

class Console : public test::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    m_ = MakeMachine();
  }
  TextConsole& console() { return m_->console(); }
  Vga& vga() { return m_->vga(); }
  std::string Row(int row, int cols = 80) {
    std::string s;
    for (int c = 0; c < cols; ++c) s.push_back(static_cast<char>(vga().Text(c, row).ch));
    return s;
  }
  CursorPos Cursor() { return m_->bios().GetCursor(); }
  void Type(std::string_view keys) {
    for (const char c : keys) {
      const auto stroke = host::KeyStrokeForName(std::string("char:") + c);
      ASSERT_TRUE(stroke.has_value());
      m_->keyboard().Deliver(*stroke);
    }
  }
  // Runs f, which must end the program; returns the exit code.
  static int EndCode(const std::function<void()>& f) {
    const int code = test::ExitCodeOf(f);
    if (code == -1) ADD_FAILURE() << "the program went on";
    return code;
  }

  std::unique_ptr<host::Machine> m_;
};

TEST_F(Console, StartUpLeavesGraphicsModesForColourText) {
  m_->bios().SetMode(0x13);
  console().Init();
  EXPECT_EQ(m_->bios().GetMode().mode, 0x03);
  EXPECT_EQ(console().Attribute(), 0x07);
}

TEST_F(Console, StartUpInTextModeKeepsTheScreenAndTakesTheAttributeUnderTheCursor) {
  vga().SetText(0, 0, {'X', 0x1F});
  vga().SetText(5, 3, {'Y', 0xCE});  // blinking yellow on red
  m_->bios().SetCursor({3, 5});
  console().Init();
  EXPECT_EQ(m_->bios().GetMode().mode, 0x03);
  EXPECT_EQ(vga().Text(0, 0).ch, 'X');
  EXPECT_EQ(console().Attribute(), 0x4E);  // without the blink bit
}

TEST_F(Console, ColoursMakeTheAttribute) {
  console().Init();
  console().SetBackground(2);
  console().SetTextColour(15);
  EXPECT_EQ(console().Attribute(), 0x2F);
  console().SetTextColour(5);
  EXPECT_EQ(console().Attribute(), 0x25);
  console().SetBackground(0);
  EXPECT_EQ(console().Attribute(), 0x05);
  console().SetBackground(9);  // only three bits of background
  EXPECT_EQ(console().Attribute(), 0x15);
}

TEST_F(Console, ClearScreenFillsWithTheAttributeAndHomesTheCursor) {
  console().Init();
  console().Write("text");
  console().SetBackground(1);
  console().ClearScreen();
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      ASSERT_EQ(vga().Text(col, row).ch, ' ');
      ASSERT_EQ(vga().Text(col, row).attr, 0x17);
    }
  }
  EXPECT_EQ(Cursor().row, 0);
  EXPECT_EQ(Cursor().col, 0);
}

TEST_F(Console, WriteLinePutsTextAndAttributeAndMovesTheCursor) {
  console().Init();
  console().ClearScreen();
  console().SetBackground(2);
  console().SetTextColour(15);
  const uint64_t before = vga().Generation();
  console().WriteLine("Heading");
  console().SetBackground(0);
  console().Write("ab");
  EXPECT_EQ(Row(0, 8), "Heading ");
  EXPECT_EQ(vga().Text(6, 0).attr, 0x2F);
  EXPECT_EQ(vga().Text(7, 0).attr, 0x07);  // the end of the line is not painted
  EXPECT_EQ(Row(1, 3), "ab ");
  EXPECT_EQ(vga().Text(0, 1).attr, 0x0F);
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_EQ(Cursor().col, 2);
  EXPECT_NE(vga().Generation(), before);
}

TEST_F(Console, ControlCharacters) {
  console().Init();
  console().ClearScreen();
  console().Write("abc\bX");  // back one, no erase
  console().Write("\rY");     // to the line's start
  console().Write("\nZ");     // down only
  console().Write("\a");      // the bell writes nothing
  EXPECT_EQ(Row(0, 3), "YbX");
  EXPECT_EQ(Row(1, 3), " Z ");
  EXPECT_EQ(Cursor().col, 2);
  console().Write("\r\b");  // no further back than the first column
  EXPECT_EQ(Cursor().col, 0);
}

TEST_F(Console, WrapsAtColumnEighty) {
  console().Init();
  console().ClearScreen();
  console().Write(std::string(80, 'a'));
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_EQ(Cursor().col, 0);
  console().Write("b");
  EXPECT_EQ(vga().Text(0, 1).ch, 'b');
}

TEST_F(Console, ScrollsTheWholeScreenWithTheCurrentAttribute) {
  console().Init();
  console().ClearScreen();
  for (int i = 0; i < 25; ++i) console().WriteLine(std::string(1, static_cast<char>('A' + i)));
  // 25 lines and their line breaks: one scroll
  EXPECT_EQ(vga().Text(0, 0).ch, 'B');
  EXPECT_EQ(vga().Text(0, 23).ch, 'Y');
  console().SetBackground(4);
  console().Write(std::string(80, 'z'));
  EXPECT_EQ(vga().Text(0, 0).ch, 'C');
  EXPECT_EQ(vga().Text(0, 23).ch, 'z');
  EXPECT_EQ(vga().Text(0, 24).ch, ' ');
  EXPECT_EQ(vga().Text(79, 24).attr, 0x47);
  EXPECT_EQ(Cursor().row, 24);
  EXPECT_EQ(Cursor().col, 0);
}

TEST_F(Console, KeyPressedUsesTheStandardForm) {
  console().Init();
  EXPECT_FALSE(console().KeyPressed());
  m_->keyboard().Store(0x8DE0);  // Ctrl+Up: no standard form
  EXPECT_FALSE(console().KeyPressed());
  EXPECT_EQ(m_->keyboard().Count(), 0);
  m_->keyboard().Store(0x2368);
  EXPECT_TRUE(console().KeyPressed());
  EXPECT_TRUE(console().KeyPressed());  // not taken
}

TEST_F(Console, ReadKeyGivesExtendedKeysAsZeroThenScanCode) {
  console().Init();
  m_->keyboard().Store(0x2368);
  m_->keyboard().Store(0x48E0);
  EXPECT_EQ(console().ReadKey(), 'h');
  EXPECT_EQ(console().ReadKey(), 0);
  EXPECT_TRUE(console().KeyPressed());  // the scan code still waits
  EXPECT_EQ(console().ReadKey(), 0x48);
  EXPECT_FALSE(console().KeyPressed());
}

TEST_F(Console, CtrlBreakCountsAsAKeyAndItsReadEndsTheProgram) {
  console().Init();
  console().ClearScreen();
  console().Write("ab");
  m_->keyboard().Store(0x1E61);
  m_->keyboard().Deliver({KeyStroke::Kind::kCtrlBreak, 0});
  EXPECT_TRUE(console().KeyPressed());
  EXPECT_EQ(EndCode([&] { console().ReadKey(); }), 255);
  EXPECT_EQ(Row(0, 5), "ab^C ");
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_EQ(Cursor().col, 0);
  EXPECT_EQ(m_->keyboard().Count(), 0);
  EXPECT_FALSE(m_->keyboard().BreakFlag());
}

TEST_F(Console, PendingBreakEndsTheProgramAtTheNextWrite) {
  console().Init();
  console().ClearScreen();
  m_->keyboard().Deliver({KeyStroke::Kind::kCtrlBreak, 0});
  EXPECT_EQ(EndCode([&] { console().WriteLine("never"); }), 255);
  EXPECT_EQ(Row(0, 6), "^C    ");
}

TEST_F(Console, BeforeStartUpCtrlBreakReadsAsCtrlC) {
  m_->keyboard().Store(0x0000);
  EXPECT_EQ(console().ReadKey(), 0x03);
}

TEST_F(Console, ReadLineEchoesAndTakesBackspace) {
  console().Init();
  console().ClearScreen();
  Type("hi");
  m_->keyboard().Deliver(*host::KeyStrokeForName("backspace"));
  m_->keyboard().Deliver(*host::KeyStrokeForName("up"));   // ignored
  m_->keyboard().Deliver(*host::KeyStrokeForName("tab"));  // ignored
  Type("o!");
  m_->keyboard().Deliver(*host::KeyStrokeForName("enter"));
  m_->keyboard().Store(0x3062);  // typed ahead for later
  EXPECT_EQ(console().ReadLine(), "ho!");
  EXPECT_EQ(Row(0, 4), "ho! ");
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_EQ(Cursor().col, 0);
  EXPECT_EQ(m_->keyboard().Count(), 1);
}

TEST_F(Console, ReadLineBackspaceOnAnEmptyLineDoesNothing) {
  console().Init();
  console().ClearScreen();
  console().Write("> ");
  m_->keyboard().Deliver(*host::KeyStrokeForName("backspace"));
  m_->keyboard().Deliver(*host::KeyStrokeForName("enter"));
  EXPECT_EQ(console().ReadLine(), "");
  EXPECT_EQ(Row(0, 2), "> ");
}

TEST_F(Console, ReadLineKeepsToItsBuffer) {
  // The line buffer holds 128 bytes, of which CR and LF take two: 126 characters are taken and
  // the four typed after them are neither kept nor echoed. More keys than the type-ahead buffer
  // holds: the script types them one per idle point.
  host::RunDescription config;
  std::string error;
  std::string steps;
  for (int i = 0; i < 130; ++i) steps += "char:y,";
  steps += "enter";
  auto script = host::ParseScript(steps, error);
  ASSERT_TRUE(script.has_value()) << error;
  config.script = *script;
  auto m = MakeMachine(config);
  m->console().Init();
  EXPECT_EQ(m->console().ReadLine(), std::string(126, 'y'));
  // The echo fills row 0 and 46 columns of row 1, and stops there.
  EXPECT_EQ(m->vga().Text(45, 1).ch, 'y');
  EXPECT_EQ(m->vga().Text(46, 1).ch, ' ');
}

TEST_F(Console, CtrlBreakDuringReadLineEndsTheProgram) {
  console().Init();
  console().ClearScreen();
  Type("ab");
  m_->keyboard().Deliver({KeyStroke::Kind::kCtrlBreak, 0});  // empties the buffer first
  EXPECT_EQ(EndCode([&] { console().ReadLine(); }), 255);
  EXPECT_EQ(Row(0, 3), "^C ");
}

}  // namespace
}  // namespace pc
