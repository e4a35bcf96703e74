// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The issue's sequence on the host runner, with stand-ins for the cover and the walker: which
// program runs after which end, on a fresh PC each over one frontend, the launcher's exit code
// and the lines it says, for every way a program can end.

#include <gtest/gtest.h>

#include <deque>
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
    runner_.emplace(std::move(window), std::vector<std::string>{}, [this] { return quit_; });
    return *runner_;
  }

  // A stand-in that notes that it ran, then does what it is told; at 1000 frames a second.
  host::PlannedRun Program(const std::string& name, int closeCode,
                           std::function<void(pc::Pc&)> then) {
    pc::ProgramSpec& programSpec = specs_.emplace_back();
    programSpec.name = name;
    programSpec.closeExitCode = closeCode;
    programSpec.body = [this, name, then = std::move(then)](pc::Pc& pc,
                                                            const std::vector<std::string>&) {
      ran_.push_back(name);
      then(pc);
    };
    host::PlannedRun run;
    run.programSpec = &programSpec;
    run.plan.clock.fps = 1000;
    return run;
  }
  host::PlannedRun Cover(std::function<void(pc::Pc&)> then) {
    return Program("zvkcover", 255, std::move(then));
  }
  host::PlannedRun Walker(std::function<void(pc::Pc&)> then) {
    return Program("roamer", 0, std::move(then));
  }

  int Read(const host::PlannedRun& cover, const host::PlannedRun& walker) {
    if (!runner_) MakeRunner();
    return ReadIssue(*runner_, {cover, walker},
                     [this](const std::string& line) { errors_ << line << "\n"; });
  }

  static void EndWith(pc::Pc& pc, int code) { pc.dos().Exit(static_cast<uint8_t>(code)); }
  // Waits for keys, for ever: only the end of the script, the window's close or a quit
  // request ends it.
  [[noreturn]] static void WaitForKeys(pc::Pc& pc) {
    for (;;) pc.WaitKey(false);
  }

  std::deque<pc::ProgramSpec> specs_;  // the stand-ins' (their runs point at them)
  bool quit_ = false;
  std::optional<host::Runner> runner_;
  std::ostringstream errors_;
  std::vector<std::string> ran_;
};

TEST_F(Issue, CoverEndingNormallyLeadsToTheWalkerOnAFreshPc) {
  const host::PlannedRun cover = Cover([](pc::Pc& pc) {
    // State that a fresh PC does not have.
    pc.keyboard().Store(0x1C0D);
    pc.vga().SetDac(1, pc::DacEntry{63, 0, 0});
    pc.dos().SetBreakChecking(false);
  });
  bool fresh = false;
  const host::PlannedRun walker = Walker([&fresh](pc::Pc& pc) {
    fresh = !pc.keyboard().Peek(false) && pc.vga().Dac(1).r != 63 && pc.dos().BreakChecking();
  });
  EXPECT_EQ(Read(cover, walker), 0);
  EXPECT_EQ(ran_, (std::vector<std::string>{"zvkcover", "roamer"}));
  EXPECT_TRUE(fresh);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(Issue, WalkersEndIsTheLaunchersAndOnlyAFaultIsSaid) {
  const host::PlannedRun cover = Cover([](pc::Pc&) {});
  EXPECT_EQ(Read(cover, Walker([](pc::Pc& pc) { EndWith(pc, 3); })), 3);
  EXPECT_EQ(errors_.str(), "zorbvelk: the walker ended with code 3\n");

  // Escape, and the script's end (headless without one too): the walker's code 0, said by nothing.
  errors_.str("");
  EXPECT_EQ(Read(cover, Walker([](pc::Pc& pc) { EndWith(pc, 0); })), 0);
  EXPECT_EQ(Read(cover, Walker(WaitForKeys)), 0);
  host::PlannedRun scripted = Walker(WaitForKeys);
  scripted.plan.script = host::Script{};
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
  host::PlannedRun cover = Cover(WaitForKeys);
  std::string steps;
  cover.plan.script = host::ParseScript("space,wait:0.1", steps);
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
  const host::PlannedRun cover = Cover([this](pc::Pc& pc) {
    quit_ = true;
    WaitForKeys(pc);
  });
  EXPECT_EQ(Read(cover, Walker([](pc::Pc&) {})), 255);
  EXPECT_EQ(errors_.str(), "zorbvelk: interrupted\n");
  EXPECT_EQ(ran_, std::vector<std::string>{"zvkcover"});

  // In the walker: its close code, and nothing to say.
  errors_.str("");
  MakeRunner();
  const host::PlannedRun walker = Walker([this](pc::Pc& pc) {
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
  const host::PlannedRun cover = Cover([](pc::Pc& pc) {
    pc.bios().SetMode(0x03);
    pc.PeekWhileWaiting(false);
  });
  const host::PlannedRun walker = Walker([&window](pc::Pc& pc) {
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
