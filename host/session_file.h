// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The file of a recorded session (--record, --replay): a line naming the format, the recording
// program and its version; then a section for each run: the options that reproduce it, the
// program's own words, and its steps, one a line in the script's step syntax, with the time of day
// noted where its second changed. A section starts with "[NAME]" in a session of the launcher,
// which holds several programs' runs; a program's own session holds one run, without that line.
// Blank lines and lines that start with '#' are left out.
//
//   zorbvelk session 1 zvkcover 1.0.0
//   --clock 21:14:03.27
//   --fps 70
//   -- 5
//   frames:93
//   time:21:14:04.01
//   ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/os.h"
#include "host/script.h"
#include "pc/dos.h"
#include "pc/pc_host.h"

namespace host {

// The one format there is so far.
inline constexpr int kSessionFormat = 1;

// One program's run.
struct SessionRun {
  std::string program;
  int line = 0;                      // where the run starts in the file, for messages
  std::optional<pc::DosTime> clock;  // --clock: the time of day at the start
  std::optional<int> fps;            // --fps
  std::vector<std::string> words;    // the program's own command line ("--" and after)
  Script steps;                      // time notes among them, kept as their text
};

struct Session {
  std::string fileName;  // as messages name it
  std::string program;   // what recorded it: a program, or the launcher
  std::string programVersion;
  std::vector<SessionRun> runs;
  // "FILE:LINE: the recording ends early: ..." when the file does not end as a recording ends (a
  // whole last line, the end of a run), as one cut short does; empty when it does.
  std::string endNote;
  // The file it was read from (ReadSessionFile), which no recording may be written onto.
  HostFileInfo file;
};

// A recorded session is never larger than this (a day at the highest frame rate is far less).
inline constexpr std::uintmax_t kMaxSessionFileBytes = std::uintmax_t{256} << 20;

// Reads a session from the text of the file fileName; nothing, with error set to a one-line
// message that starts with "FILE:LINE: ", for a file of no session, of an unknown format
// version, or with a malformed line (or one longer than FileLines::kMaxLine).
std::optional<Session> ParseSession(std::string_view text, const std::string& fileName,
                                    std::string& error);
// The same from the file itself; also nothing, with error set, when it cannot be read or is larger
// than maxBytes. The file is opened once and read through the one descriptor: a regular file is
// checked whole, a line at a time, and its runs' steps keep only their place in it and are read
// again from that descriptor as they are taken, so that a session of any length costs the same
// memory; a file of another kind (a pipe, a FIFO, a device) is read once, into memory, and its
// steps are read from there. Either way each step is checked again as it is taken.
std::optional<Session> ReadSessionFile(const std::filesystem::path& path, std::string& error,
                                       std::uintmax_t maxBytes = kMaxSessionFileBytes);

// Why name cannot be the file name of a recorded session's shot, which a replay writes into its
// reader's current directory on any host: the one check of such names, at the file's reading
// and again at each shot a replay takes. Empty when it can be.
std::string RecordedShotNameFault(std::string_view name);

// The run of program in a session that program recorded itself; nothing, with error set to a
// one-line message naming the file's line, for a session of another program or of several runs.
const SessionRun* OwnRun(const Session& session, std::string_view program, std::string& error);
// The runs of a session that recorder recorded, one of each of programs in their order (the last
// ones may be missing, not the first); nothing, with error set as above, for a session of
// another recorder, without runs, or with other runs.
std::optional<std::vector<const SessionRun*>> RunsOf(const Session& session,
                                                     std::string_view recorder,
                                                     const std::vector<std::string>& programs,
                                                     std::string& error);

// The lines of a session, as a recording writes them (without their line feed).
std::string SessionFirstLine(std::string_view program, std::string_view version);
std::string RunHeadLine(std::string_view program);  // "[roamer]"
std::string ClockLine(pc::TimeNs timeOfDayNs);      // "--clock 12:00:00.00"
std::string FpsLine(int fps);                       // "--fps 70"
// "--" and the words: each as it is when it is printable ASCII without blanks, quotes or
// backslashes; otherwise with \xNN for such bytes and \\ for a backslash; "" for an empty word.
std::string WordsLine(const std::vector<std::string>& words);
std::string TimeNoteLine(pc::TimeNs timeOfDayNs);  // "time:12:00:01.00"
std::string RunEndLine(int exitCode);              // "# the run ended with exit code 0"
// HH:MM:SS.hh, the time of day cut to hundredths.
std::string TimeOfDayText(pc::TimeNs timeOfDayNs);

}  // namespace host
