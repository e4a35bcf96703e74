// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/options.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using Args = std::vector<std::string>;

// Feeds lists of command-line words to ParseOptions and checks the parsed values, the point where
// the host's options give way to the program's own words, and the message left when a list is
// refused. An accepted list comes back as a filled optional; a refused one comes back empty, with
// the reason in the caller's error string. Tables of cases cover the boundary and the faults, and
// the last test adds a caller's own option table and handler.
TEST(Options, DefaultsWithoutArguments) {
  std::string error;
  const std::optional<Options> options = ParseOptions({}, error);
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_FALSE(options->script);
  EXPECT_FALSE(options->clock);
  EXPECT_EQ(options->fps, 70);
  // Zero lies outside the 1 to 16 that --scale accepts, so it marks a scale that was not given.
  EXPECT_EQ(options->scale, 0);
  EXPECT_TRUE(options->programArgs.empty());
}

TEST(Options, AllOptionsThenTheProgramsOwnWords) {
  std::string error;
  // A value may be joined with "=" or stand as the next word, and both forms are mixed here.
  // --fullscreen takes no value, so the "10" after it is the first program word.
  const std::optional<Options> options =
      ParseOptions({"--headless", "--script", "esc", "--clock", "08:30:15", "--fps=35", "--scale",
                    "16", "--fullscreen", "10", "--fps", "2"},
                   error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  ASSERT_TRUE(options->script);
  EXPECT_EQ(options->script->size(), 1u);
  ASSERT_TRUE(options->clock);
  EXPECT_EQ(options->clock->hours, 8);
  EXPECT_EQ(options->clock->minutes, 30);
  EXPECT_EQ(options->clock->seconds, 15);
  EXPECT_EQ(options->fps, 35);
  EXPECT_EQ(options->scale, 16);
  EXPECT_TRUE(options->fullscreen);
  // The first word that is not an option ends them: "--fps 2" belongs to the program.
  EXPECT_EQ(options->programArgs, (Args{"10", "--fps", "2"}));
}

// The options end at "--", or at the first word that is empty, a lone "-", or does not begin with
// a dash. A dash before a digit or a point also ends them, so negative numbers reach the program.
TEST(Options, WhereTheOptionsEnd) {
  struct Case {
    Args args;
    Args programArgs;
  };
  // Only the first "--" is dropped: "--headless -- --" leaves one "--" for the program. Words past
  // the end are not checked, which is why "--bogus" after an empty word is no fault.
  const Case cases[] = {
      {{"--", "--fps", "x"}, {"--fps", "x"}},
      {{"--headless", "--", "--"}, {"--"}},
      {{"-5", "--headless"}, {"-5", "--headless"}},
      {{"--headless", "5", "ABC"}, {"5", "ABC"}},
      {{"", "--bogus"}, {"", "--bogus"}},
      {{"--help", "-"}, {"-"}},
      // "-" and a letter is an option only among the options.
      {{"--", "-h", "-x"}, {"-h", "-x"}},
      {{"5", "-h"}, {"5", "-h"}},
      {{"-.5", "-h"}, {"-.5", "-h"}},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Options> options = ParseOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->programArgs, c.programArgs) << c.args[0];
  }
}

// The accepted edges; their refused neighbours, such as 0 and 1001 for --fps, are in the table of
// faults.
TEST(Options, BoundsOfTheNumbers) {
  std::string error;
  EXPECT_EQ(ParseOptions({"--fps", "1"}, error)->fps, 1);
  EXPECT_EQ(ParseOptions({"--fps", "1000"}, error)->fps, 1000);
  EXPECT_EQ(ParseOptions({"--scale=1"}, error)->scale, 1);
  const std::optional<Options> midnight = ParseOptions({"--clock=23:59:59"}, error);
  ASSERT_TRUE(midnight);
  EXPECT_EQ(midnight->clock->hours, 23);
  EXPECT_TRUE(ParseOptions({"--clock", "0:00:00"}, error));
  // A comma separates script steps, as in "esc,jump", but directly after "char:" it is the
  // character itself.
  EXPECT_TRUE(ParseOptions({"--script=char:,"}, error));
  const std::optional<Options> hundredths = ParseOptions({"--clock=23:59:59.99"}, error);
  ASSERT_TRUE(hundredths) << error;
  EXPECT_EQ(hundredths->clock->hundredths, 99);
  // The fraction is decimal: ".5" is 50 hundredths, not 5. At most two digits are taken, so ".123"
  // is refused.
  EXPECT_EQ(ParseOptions({"--clock=1:02:03.5"}, error)->clock->hundredths, 50);
}

// "-h" is "--help" wherever an option may stand, the one short name there is.
TEST(Options, DashHIsHelp) {
  // In the last list "-x" comes after "--" and is a program word; among the options it would be
  // refused as unknown.
  for (const Args& args : {Args{"-h"}, Args{"--headless", "-h", "5"}, Args{"-h", "--", "-x"}}) {
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help) << args.size();
  }
}

TEST(Options, RecordAndReplay) {
  std::string error;
  const std::optional<Options> options =
      ParseOptions({"--record", "a.rec", "--replay=b.rec", "--fps", "35"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->record, std::filesystem::path("a.rec"));
  EXPECT_EQ(options->replay, std::filesystem::path("b.rec"));
  // The default rate is 70, so fps alone cannot tell a typed 70 from no option; fpsGiven records
  // that the option was there.
  EXPECT_TRUE(options->fpsGiven);
  EXPECT_FALSE(ParseOptions({}, error)->fpsGiven);
}

TEST(Options, FaultsAreNamedInOneLine) {
  struct Case {
    Args args;
    std::string mustContain;
  };
  // A missing value and an empty one are different faults: "--fps" alone needs a value, while
  // "--fps" followed by "" is a bad value ''. Names match by exact case, and a number takes no
  // plus sign.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--Headless"}, "unknown option '--Headless'"},
      {{"--fps"}, "'--fps' needs a value"},
      {{"--script"}, "'--script' needs a value"},
      {{"--fps", "0"}, "'0' for --fps"},
      {{"--fps", "1001"}, "'1001' for --fps"},
      {{"--fps", "x"}, "'x' for --fps"},
      {{"--fps=+5"}, "'+5' for --fps"},
      {{"--fps", ""}, "'' for --fps"},
      {{"--fps", "99999999999"}, "'99999999999' for --fps"},
      {{"--scale", "0"}, "'0' for --scale"},
      {{"--scale", "17"}, "'17' for --scale"},
      {{"--clock", "24:00:00"}, "'24:00:00' for --clock"},
      {{"--clock", "12:60:00"}, "'12:60:00' for --clock"},
      {{"--clock", "12:00:60"}, "'12:00:60' for --clock"},
      {{"--clock", "12:00"}, "'12:00' for --clock"},
      {{"--clock", "12:00:00:00"}, "'12:00:00:00' for --clock"},
      {{"--clock", "123:00:00"}, "'123:00:00' for --clock"},
      {{"--clock", "ab:cd:ef"}, "'ab:cd:ef' for --clock"},
      {{"--clock", "12:00:00."}, "'12:00:00.' for --clock"},
      {{"--clock", "12:00:00.123"}, "'12:00:00.123' for --clock"},
      {{"--clock", "12:00:00.-1"}, "'12:00:00.-1' for --clock"},
      {{"--record"}, "'--record' needs a value"},
      {{"--replay="}, "option '--replay' needs a file name"},
      {{"--script", "esc", "--replay", "a.rec"}, "--script and --replay cannot be used together"},
      {{"--headless=yes"}, "'--headless' takes no value"},
      {{"--help=1"}, "'--help' takes no value"},
      {{"-h=1"}, "option '-h' takes no value"},
      // Before "--", "-" and a letter starts an option: one not known is a fault.
      {{"-x"}, "unknown option '-x'"},
      {{"--headless", "-help"}, "unknown option '-help'"},
      {{"-H"}, "unknown option '-H'"},
      {{"--script", "esc,jump"}, "bad script step 'jump' (step 2): unknown key name"},
      {{"--script="}, "the script is empty"},
      {{"--script", "shot:a.bmp"}, "bad script step 'shot:a.bmp' (step 1)"},
      // Words from the command line stay on the message's one line.
      {{"--a\nb"}, "unknown option '--a\\x0Ab'"},
      {{"--fps", "1\n2"}, "'1\\x0A2' for --fps"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so an earlier case's message cannot satisfy the search below.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mustContain), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A caller's own options beside the common ones: each handed to the caller with its own id, one
// of a common option's name taken from the common one (its value kept as given, unread), the
// common ones read as ever, and a fault of the caller's refusing the command line.
TEST(Options, TheCallersOwnOptionsBesideTheCommonOnes) {
  enum { kOwnProgram = 0, kOwnScript = 1 };
  // The third member says that the option takes a value, which is why "--program" alone is refused
  // before the handler could record anything.
  constexpr OptionName own[] = {{"--program", kOwnProgram, true}, {"--script", kOwnScript, true}};
  std::vector<std::pair<int, std::string>> taken;
  const OptionHandler apply = [&taken](const OptionName& option, std::string_view value,
                                       std::string& why) {
    if (value == "refused") {
      why = "refused by the caller";
      return false;
    }
    // The value arrives as a view, so it is copied into a string to be compared after parsing.
    taken.emplace_back(option.id, std::string(value));
    return true;
  };

  std::string error;
  // "not,a,script" would be refused as a common script, so its acceptance shows that the caller's
  // entry took the name over.
  const std::optional<Options> options =
      ParseOptions({"--program", "a", "--script", "not,a,script", "--fps", "35", "--", "15"}, error,
                   {}, own, apply);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(taken, (std::vector<std::pair<int, std::string>>{{kOwnProgram, "a"},
                                                             {kOwnScript, "not,a,script"}}));
  EXPECT_FALSE(options->script);
  EXPECT_EQ(options->fps, 35);
  EXPECT_EQ(options->programArgs, Args{"15"});

  const struct {
    Args args;
    std::string error;
  } faults[] = {
      {{"--program", "refused"}, "refused by the caller"},
      {{"--program"}, "option '--program' needs a value"},
      {{"--fps", "0", "--program", "a"},
       "bad value '0' for --fps: expected a whole number from 1 to 1000"},
      {{"--from", "a"}, "unknown option '--from'"},
  };
  for (const auto& fault : faults) {
    // The string is shared with the parse above and between cases, so it is emptied to leave only
    // this case's message.
    error.clear();
    EXPECT_FALSE(ParseOptions(fault.args, error, {}, own, apply)) << fault.args[0];
    // The whole message is compared: the handler's own reason must arrive with nothing added
    // around it.
    EXPECT_EQ(error, fault.error);
  }
}

}  // namespace
}  // namespace host
