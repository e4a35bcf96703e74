// The runner: programs one after another, each on a fresh PC, over the one frontend.
#include "host/runner.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <string>
#include <vector>

#include "pc/startup.h"
#include "tests/support/fake_frontend.h"

namespace pc {
namespace {

// A runner takes the quit signals for the rest of the process; this gives them back, so that
// the programs the other tests start do not begin with them blocked.
struct SignalMaskKept {
  SignalMaskKept() { pthread_sigmask(SIG_SETMASK, nullptr, &mask); }
  ~SignalMaskKept() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  sigset_t mask{};
};

Script Steps(std::string_view text) {
  std::string error;
  std::optional<Script> script = ParseScript(text, error);
  EXPECT_TRUE(script) << error;
  return script.value_or(Script{});
}

TEST(Runner, ProgramsOneAfterAnotherOnFreshPcsOverOneWindow) {
  const SignalMaskKept kept;
  auto window = std::make_unique<test::FakeFrontend>();
  test::FakeFrontend& shown = *window;
  Runner runner(RunnerSettings{false, ClockSettings{1000, {}}, {}}, std::move(window));

  // The first leaves the graphics mode and a key behind, and ends by returning.
  const RunEnd first = runner.Run({"first", 255, Steps("esc,char:x")}, [](Pc& pc) {
    pc.bios().SetMode(0x13);
    pc.vga().WriteWindow(0, 15);
    EXPECT_EQ(pc.WaitKey(false), 0x011B);
  });
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.cause, RunEndCause::kProgram);

  // The second starts at the DOS prompt with an empty keyboard, and ends by DOS's exit.
  const RunEnd second = runner.Run({"second", 255, Steps("wait:0.01")}, [](Pc& pc) {
    EXPECT_EQ(pc.bios().GetMode().mode, 3);
    EXPECT_EQ(pc.keyboard().Count(), 0);
    EXPECT_EQ(pc.vga().ReadWindow(0), 0);
    pc.dos().Exit(7);
  });
  EXPECT_EQ(second.code, 7);
  EXPECT_EQ(second.cause, RunEndCause::kProgram);

  // A third, whose script is used up while it waits: it ends as on a closed window.
  const RunEnd third = runner.Run({"third", 255, Steps("wait:0.01")}, [](Pc& pc) {
    pc.WaitKey(false);
    ADD_FAILURE() << "the wait returned";
  });
  EXPECT_EQ(third.code, 255);
  EXPECT_EQ(third.cause, RunEndCause::kScriptEnded);

  EXPECT_EQ(shown.titles, (std::vector<std::string>{"first", "second", "third"}));
  // The first program's graphics frame, then the text screen of the third's wait (shown again
  // as its cursor blinks).
  ASSERT_GE(shown.widths.size(), 2u);
  EXPECT_EQ(shown.widths[0], 320);
  for (size_t i = 1; i < shown.widths.size(); ++i) EXPECT_EQ(shown.widths[i], 720) << i;
}

}  // namespace
}  // namespace pc
