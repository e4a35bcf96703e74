// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue's sequence on the host runner, with stand-ins for the cover and the walker: which
// program runs after which end, on a fresh PC each over one frontend, the launcher's exit code
// and the lines it says, for every way a program can end.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "pc/program_spec.h"
#include "pc/startup.h"
#include "tests/support/fake_frontend.h"

namespace zorbvelk {
namespace {

class Issue : public ::testing::Test {
 protected:
  // A headless runner (window: null) or one over the window. The host asks the running program
  // to end when the test sets quit_.
  host::Runner& MakeRunner(std::unique_ptr<host::Frontend> window = nullptr) {
    quit_ = false;
    window_ = std::move(window);
    runner_.emplace();
    return *runner_;
  }

  // A stand-in that notes that it ran, then does what it is told; at 1000 frames a second.
  host::RunDescription StandIn(const std::string& name, int closeCode,
                               std::function<void(pc::Pc&)> then) {
    host::RunDescription run;
    run.program.name = name;
    run.program.closeExitCode = closeCode;
    run.program.body = [this, name, then = std::move(then)](pc::Pc& pc,
                                                            const std::vector<std::string>&) {
      ran_.push_back(name);
      then(pc);
    };
    run.clock.fps = 1000;
    return run;
  }
  host::RunDescription Cover(std::function<void(pc::Pc&)> then) {
    return StandIn("zvkcover", 255, std::move(then));
  }
  host::RunDescription Walker(std::function<void(pc::Pc&)> then) {
    return StandIn("roamer", 0, std::move(then));
  }

  // Reads the issue of the two runs, in the runner's window (none: headless).
  int Read(host::RunDescription cover, host::RunDescription walker) {
    if (!runner_) MakeRunner();
    for (host::RunDescription* run : {&cover, &walker}) {
      run->window = window_.get();
      run->quitRequested = [this] { return quit_; };
    }
    return ReadIssue(*runner_, {cover, walker},
                     [this](const std::string& line) { errors_ << line << "\n"; });
  }

  static void EndWith(pc::Pc& pc, int code) { pc.dos().Exit(static_cast<uint8_t>(code)); }
  // Waits for keys, for ever: only the end of the script, the window's close or a quit
  // request ends it.
  [[noreturn]] static void WaitForKeys(pc::Pc& pc) {
    for (;;) pc.WaitKey(false);
  }

  bool quit_ = false;
  std::unique_ptr<host::Frontend> window_;
  std::optional<host::Runner> runner_;
  std::ostringstream errors_;
  std::vector<std::string> ran_;
};

TEST_F(Issue, CoverEndingNormallyLeadsToTheWalkerOnAFreshPc) {
  const host::RunDescription cover = Cover([](pc::Pc& pc) {
    // State that a fresh PC does not have.
    pc.keyboard().Store(0x1C0D);
    pc.vga().SetDac(1, pc::DacEntry{63, 0, 0});
    pc.dos().SetBreakChecking(false);
  });
  bool fresh = false;
  const host::RunDescription walker = Walker([&fresh](pc::Pc& pc) {
    fresh = !pc.keyboard().Peek(false) && pc.vga().Dac(1).r != 63 && pc.dos().BreakChecking();
  });
  EXPECT_EQ(Read(cover, walker), 0);
  EXPECT_EQ(ran_, (std::vector<std::string>{"zvkcover", "roamer"}));
  EXPECT_TRUE(fresh);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(Issue, WalkersEndIsTheLaunchersAndOnlyAFaultIsSaid) {
  const host::RunDescription cover = Cover([](pc::Pc&) {});
  EXPECT_EQ(Read(cover, Walker([](pc::Pc& pc) { EndWith(pc, 3); })), 3);
  EXPECT_EQ(errors_.str(), "zorbvelk: the walker ended with code 3\n");

  // Escape, and the script's end (headless without one too): the walker's code 0, said by nothing.
  errors_.str("");
  EXPECT_EQ(Read(cover, Walker([](pc::Pc& pc) { EndWith(pc, 0); })), 0);
  EXPECT_EQ(Read(cover, Walker(WaitForKeys)), 0);
  host::RunDescription scripted = Walker(WaitForKeys);
  scripted.script = host::Script{};
  EXPECT_EQ(Read(cover, scripted), 0);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(Issue, CoverEndingByItselfOtherwiseEndsTheIssueWithItsCodeAndAReason) {
  const struct {
    int code;
    std::string reason;
  } cases[] = {
      {2, " (a data file was not found)"},
      {5, " (a data file could not be opened: access denied)"},
      {100, " (a data file is too short)"},
      {203, " (out of memory)"},
      {255, " (stopped by Ctrl+Break)"},
      {7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    errors_.str("");
    ran_.clear();
    const int code = c.code;
    EXPECT_EQ(Read(Cover([code](pc::Pc& pc) { EndWith(pc, code); }), Walker([](pc::Pc&) {})),
              c.code);
    EXPECT_EQ(errors_.str(), "zorbvelk: the cover ended with code " + std::to_string(c.code) +
                                 c.reason + "; not going on to the issue\n");
    EXPECT_EQ(ran_, std::vector<std::string>{"zvkcover"});
  }
}

TEST_F(Issue, CoverStoppedByItsScriptSaysSo) {
  host::RunDescription cover = Cover(WaitForKeys);
  std::string steps;
  cover.script = host::ParseScript("space,wait:0.1", steps);
  EXPECT_EQ(Read(cover, Walker([](pc::Pc&) {})), 255);
  EXPECT_EQ(errors_.str(),
            "zorbvelk: the cover ended with code 255 (its script ended); not going on to the "
            "issue\n");

  // Headless without a script, nobody can type: the cover ends at its first wait.
  errors_.str("");
  EXPECT_EQ(Read(Cover(WaitForKeys), Walker([](pc::Pc&) {})), 255);
  EXPECT_EQ(errors_.str(),
            "zorbvelk: the cover ended with code 255 (headless without a script); not going on "
            "to the issue\n");
  EXPECT_EQ(ran_, (std::vector<std::string>{"zvkcover", "zvkcover"}));
}

TEST_F(Issue, QuitRequestEndsTheRunningProgramAsClosed) {
  // (The quit signals as that request: launcher_programs_test.cpp.)
  MakeRunner();
  const host::RunDescription cover = Cover([this](pc::Pc& pc) {
    quit_ = true;
    WaitForKeys(pc);
  });
  EXPECT_EQ(Read(cover, Walker([](pc::Pc&) {})), 255);
  EXPECT_EQ(errors_.str(), "zorbvelk: interrupted\n");
  EXPECT_EQ(ran_, std::vector<std::string>{"zvkcover"});

  // In the walker: its close code, and nothing to say.
  errors_.str("");
  MakeRunner();
  const host::RunDescription walker = Walker([this](pc::Pc& pc) {
    quit_ = true;
    WaitForKeys(pc);
  });
  EXPECT_EQ(Read(Cover([](pc::Pc&) {}), walker), 0);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(Issue, BothProgramsShowInTheOneWindow) {
  auto owned = std::make_unique<test::FakeFrontend>();
  test::FakeFrontend& window = *owned;
  MakeRunner(std::move(owned));
  const host::RunDescription cover = Cover([](pc::Pc& pc) {
    pc.bios().SetMode(0x03);
    pc.PeekWhileWaiting(false);
  });
  const host::RunDescription walker = Walker([&window](pc::Pc& pc) {
    pc.bios().SetMode(0x13);
    pc.PeekWhileWaiting(false);
    window.QueueClose();
    WaitForKeys(pc);
  });
  EXPECT_EQ(Read(cover, walker), 0);
  EXPECT_EQ(window.titles, (std::vector<std::string>{"zvkcover", "roamer"}));
  EXPECT_EQ(window.widths, (std::vector<int>{720, 320}));
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(Issue, ClosingTheWindowDuringTheCoverEndsTheIssueCalmly) {
  auto owned = std::make_unique<test::FakeFrontend>();
  owned->QueueClose();
  MakeRunner(std::move(owned));
  EXPECT_EQ(Read(Cover(WaitForKeys), Walker([](pc::Pc&) {})), 255);
  EXPECT_EQ(errors_.str(), "zorbvelk: closed\n");
  EXPECT_EQ(ran_, std::vector<std::string>{"zvkcover"});
}

}  // namespace
}  // namespace zorbvelk
