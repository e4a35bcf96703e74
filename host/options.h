// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The options that both programs and the launcher take before their own command line (see the
// run contract), read from one table.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/script.h"
#include "pc/dos.h"

namespace host {

struct Options {
  bool headless = false;
  std::optional<Script> script;  // nothing without --script
  std::optional<pc::DosTime> clock;
  int fps = 70;
  bool fpsGiven = false;                        // --fps was given (it wins over a replay's)
  std::optional<std::filesystem::path> record;  // --record FILE
  std::optional<std::filesystem::path> replay;  // --replay FILE
  std::optional<std::string> video;             // --video FILE (.mkv or .webm), UTF-8
  int scale = 0;                                // 0: the largest that fits
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> programArgs;  // everything after the options
  // In an invocation of several programs, each one's script, by the option that names it.
  std::vector<std::optional<Script>> programScripts;
};

// An option a command line may hold, as "--NAME", "--NAME=VALUE" or "--NAME VALUE".
struct OptionName {
  std::string_view name;  // "--" and the name
  int id;                 // the caller's own number for it
  bool takesValue;
};

// Takes one option found with its value (empty for an option without one); false, with error
// set, refuses it.
using OptionHandler =
    std::function<bool(const OptionName& option, std::string_view value, std::string& error)>;

// Parses argv[1..]; on a fault returns nothing with error set to a one-line message. A script
// and --replay are not taken together: a replay's keyboard is its recording.
//
// scriptOptions: for an invocation of several programs (the launcher's), the option that gives
// each of them its script ("--cover-script"), in their order; their scripts go to programScripts
// and --script, which would not say whose it is, is refused. Empty: one program, whose script is
// --script's.
//
// ownOptions: options of the caller's own, each handed to applyOwn with the caller's id; one of
// the same name as an option above is the caller's instead (the browser's module keeps the
// scripts' texts, and reads each when its program starts).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    std::span<const std::string_view> scriptOptions = {},
                                    std::span<const OptionName> ownOptions = {},
                                    const OptionHandler& applyOwn = {});

// The values of --clock (HH:MM:SS, or HH:MM:SS.hh to the hundredth) and --fps, read by the rules
// of those options (a recording's lines are read by them too): the value, or nothing with error
// set to the one-line message for a bad one.
std::optional<pc::DosTime> ClockOptionValue(std::string_view value, std::string& error);
std::optional<int> FpsOptionValue(std::string_view value, std::string& error);
// A time of day as --clock takes it; nothing when the text is not one.
std::optional<pc::DosTime> ParseTimeOfDay(std::string_view text);

// Reads the options at the front of args, up to "--" or the first word that is not an option,
// and hands each to apply in turn. An option starts with "--", or with "-" and a letter ("-h" is
// "--help"); "-" and a digit starts the program's own command line. Returns the index of the first
// word after them (after the "--"). Nothing, with error set, for an unknown option, a value given
// to an option that takes none, an option without its value, or an option that apply refuses.
// ParseOptions is made of it.
std::optional<size_t> ScanOptions(const std::vector<std::string>& args,
                                  std::span<const OptionName> names, const OptionHandler& apply,
                                  std::string& error);

}  // namespace host
