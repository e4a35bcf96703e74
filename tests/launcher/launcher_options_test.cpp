// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The launcher's command line: everything read and checked before anything runs.

#include "launcher/launcher_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorbvelk {
namespace {

using Args = std::vector<std::string>;

// Calls ParseLauncherOptions directly, with no process started, and checks what it makes of a list
// of words. A good command line gives a filled options value, with scripts already split into
// steps and the clock into its parts; a bad one gives an empty optional and a message in the error
// string. Tests that read the result first assert that it is there, since reading an empty
// optional is undefined.
TEST(LauncherOptions, Defaults) {
  std::string error;
  const std::optional<LauncherOptions> options = ParseLauncherOptions({}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->headless);
  EXPECT_FALSE(options->coverScript());
  EXPECT_FALSE(options->walkerScript());
  EXPECT_FALSE(options->clock);
  EXPECT_EQ(options->fps, 70);
  // Zero lies outside the 1 to 16 that --scale accepts, so it cannot be mistaken for a value that
  // was typed.
  EXPECT_EQ(options->scale, 0);
  EXPECT_FALSE(options->fullscreen);
  EXPECT_EQ(options->coverArgs, (Args{"15", "DECEMBER"}));
}

TEST(LauncherOptions, EveryOptionInBothFormsAndTheCoversParameters) {
  std::string error;
  // Values come both after an equals sign and as the next word. The -1 is taken as the time-out,
  // not as an unknown option.
  const std::optional<LauncherOptions> options = ParseLauncherOptions(
      {"--headless", "--fps=35", "--scale", "3", "--fullscreen", "--clock", "23:59:58",
       "--cover-script", "space,space", "--walker-script=up,shot:w.png,esc", "-1", "MAY"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->fps, 35);
  EXPECT_EQ(options->scale, 3);
  EXPECT_TRUE(options->fullscreen);
  ASSERT_TRUE(options->clock);
  EXPECT_EQ(options->clock->hours, 23);
  EXPECT_EQ(options->clock->minutes, 59);
  EXPECT_EQ(options->clock->seconds, 58);
  ASSERT_TRUE(options->coverScript());
  EXPECT_EQ(options->coverScript()->size(), 2u);
  ASSERT_TRUE(options->walkerScript());
  ASSERT_EQ(options->walkerScript()->size(), 3u);
  // Steps count from 0 here: up is 0, the shot is 1 and esc is 2. In the error messages they count
  // from 1.
  EXPECT_EQ((*options->walkerScript())[1].shotPath, "w.png");
  EXPECT_EQ(options->coverArgs, (Args{"-1", "MAY"}));
}

TEST(LauncherOptions, RecordAndReplay) {
  std::string error;
  const std::optional<LauncherOptions> options =
      ParseLauncherOptions({"--record", "a.rec", "--replay=b.rec", "7"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->record, std::filesystem::path("a.rec"));
  EXPECT_EQ(options->replay, std::filesystem::path("b.rec"));
  EXPECT_FALSE(options->fpsGiven);
  // The lone 7 is enough to set this. It tells typed parameters from the filled-in 15 and
  // DECEMBER, which coverArgs alone cannot do.
  EXPECT_TRUE(options->coverArgsGiven);
  EXPECT_FALSE(ParseLauncherOptions({}, error)->coverArgsGiven);
  // 70 is also the default, so the value cannot show whether --fps was typed; this flag can.
  EXPECT_TRUE(ParseLauncherOptions({"--fps", "70"}, error)->fpsGiven);
}

TEST(LauncherOptions, CoverParametersAreTakenAsTheyAre) {
  // A missing date word becomes DECEMBER, but an empty one that was given stays empty. After the
  // first parameter even --fps is a plain word, so it does not fail for want of a value.
  const struct {
    Args args;
    Args coverArgs;
  } cases[] = {
      {{"30"}, {"30", "DECEMBER"}},
      {{"--", "--5", ""}, {"--5", ""}},  // a time-out that looks like an option, an empty date
      {{"x", "--fps"}, {"x", "--fps"}},  // the first word that is no option ends them
      {{"-5", "-h"}, {"-5", "-h"}},      // a negative time-out is one
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<LauncherOptions> options = ParseLauncherOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->coverArgs, c.coverArgs) << c.args[0];
  }
}

TEST(LauncherOptions, FaultsAreOneLineWithTheHint) {
  // The numbers lie just past their limits: 0 and 1001 for 1 to 1000, 17 for at most 16, 24:00:00
  // for a day that ends before it. -x is refused where -5 is a time-out, because no digit follows
  // the minus. An option with no value at all and one with nothing after its equals sign get
  // different messages.
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      {{"--nonsense"}, "unknown option '--nonsense'"},
      {{"-x", "5"}, "unknown option '-x'"},
      {{"--fps", "0"}, "bad value '0' for --fps: expected a whole number from 1 to 1000"},
      {{"--fps=1001"}, "bad value '1001' for --fps: expected a whole number from 1 to 1000"},
      {{"--scale", "17"}, "bad value '17' for --scale: expected a whole number from 1 to 16"},
      {{"--clock", "24:00:00"},
       "bad value '24:00:00' for --clock: expected a time of day HH:MM:SS or HH:MM:SS.hh"},
      {{"--clock=1:2"},
       "bad value '1:2' for --clock: expected a time of day HH:MM:SS or HH:MM:SS.hh"},
      {{"--fps"}, "option '--fps' needs a value"},
      {{"--headless=1"}, "option '--headless' takes no value"},
      {{"--script", "esc"},
       "--script is given to one program: use --cover-script or --walker-script"},
      {{"--walker-script=bogus"},
       "--walker-script: bad script step 'bogus' (step 1): unknown key name"},
      {{"--cover-script", "space,wait:x"},
       "--cover-script: bad script step 'wait:x' (step 2): the wait is not a decimal "
       "number of seconds"},
      {{"5", "MAY", "extra"}, "too many parameters: at most a time-out and a date word"},
      {{"--replay"}, "option '--replay' needs a value"},
      {{"--record="}, "option '--record' needs a file name"},
      {{"--walker-script", "esc", "--replay", "a.rec"},
       "a script and --replay cannot be used together: a replay's keys are its recording's"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a message left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseLauncherOptions(c.args, error)) << c.args[0];
    // The table leaves out the hint because it is the same for every fault. The "zorbvelk: "
    // prefix seen on the launcher's error output is not part of this string.
    EXPECT_EQ(error, c.error + " (try 'zorbvelk --help')");
  }
}

}  // namespace
}  // namespace zorbvelk
