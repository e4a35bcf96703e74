// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Recorded sessions: the lines a recording writes, the replay of them, and the files a replay
// refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/file_lines.h"
#include "host/key_names.h"
#include "host/printable_text.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "host/session_file.h"
#include "host/session_record.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_machine.h"

namespace host {
namespace {

using test::ReadFile;
using test::TempDir;

const auto& Parse = test::ParsedScript;

// What a test program saw: the idle point at which each key was typed and the second of the time
// of day at each look.
struct Seen {
  std::vector<std::string> keys;
  std::vector<int> seconds;
};

// A program in text mode that takes every key and ends with exit code 7 on 'q'; it ends by
// itself with exit code 3 after idleLimit idle points.
pc::ProgramSpec Program(Seen& seen, int idleLimit = 1000) {
  pc::ProgramSpec programSpec;
  programSpec.name = "demo";
  programSpec.closeExitCode = 9;
  programSpec.body = [&seen, idleLimit](pc::Pc& pc, const std::vector<std::string>&) {
    int idlePoints = 0;
    for (;;) {
      const pc::DosTime time = pc.dos().GetTime();
      seen.seconds.push_back(time.seconds);
      const std::optional<uint16_t> key = pc.PeekWhileWaiting(true);
      if (!key) {
        if (++idlePoints == idleLimit) pc.dos().Exit(3);
        continue;
      }
      pc.keyboard().Take(true);
      // Found after the idle point at which it was typed.
      seen.keys.push_back(std::to_string(idlePoints - 1) + ":" +
                          KeyStepName({pc::KeyStroke::Kind::kWord, *key}));
      if ((*key & 0xFF) == 'q') pc.dos().Exit(7);
    }
  };
  return programSpec;
}

struct Recorded {
  int code = -1;
  std::string text;
};

// Runs the program headless once by plan, recording it into file; a replay when plan is one.
Recorded RunRecorded(const std::filesystem::path& file, RunDescription plan, Seen& seen,
                     int idleLimit = 1000) {
  std::string error;
  std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Create(file, "demo", "9.9", error);
  EXPECT_TRUE(recorder) << error;
  if (!recorder) return {};
  plan.recorder = recorder.get();
  Runner runner;
  Recorded result;
  plan.program = Program(seen, idleLimit);
  result.code = runner.Run(plan).code;
  EXPECT_EQ(recorder->Fault(), "");
  result.text = ReadFile(file);
  return result;
}

// The session's own run, ready to replay.
RunDescription ReplayOf(const std::string& text) {
  std::string error;
  const std::optional<Session> session = ParseSession(text, "r.rec", error);
  EXPECT_TRUE(session) << error;
  RunDescription plan;
  if (!session) return plan;
  const SessionRun* own = OwnRun(*session, "demo", error);
  EXPECT_NE(own, nullptr) << error;
  if (own == nullptr) return plan;
  plan.script = own->steps;
  plan.words = own->words;
  plan.replay = true;
  plan.clock.fps = own->fps.value_or(70);
  plan.clock.startTime = own->clock;
  return plan;
}

TEST(SessionRecord, TheLinesOfAScriptedRunAndItsReplay) {
  TempDir dir;
  const std::string shot = (dir / "s.txt").string();
  RunDescription live;
  live.script = Parse("char:a,frames:0,char:b,frames:7,shot:" + shot + ",up,key:1E01,char:q");
  live.words = {"w1", "two words", ""};
  Seen liveSeen;
  live.clock = ClockSettings{10, pc::DosTime{23, 59, 59, 50}};
  const Recorded recorded = RunRecorded(dir / "live.rec", live, liveSeen);
  EXPECT_EQ(recorded.code, 7);
  // The clock crosses midnight at the end of idle point 4 (the fifth tenth of a second).
  EXPECT_EQ(recorded.text,
            "zorbvelk session 1 demo 9.9\n"
            "--clock 23:59:59.50\n"
            "--fps 10\n"
            "-- w1 two\\x20words \"\"\n"
            "char:a\n"
            "frames:0\n"
            "char:b\n"
            "frames:4\n"
            "time:00:00:00.00\n"
            "frames:3\n"
            "shot:s.txt\n"  // by its file name alone
            "up\n"
            "key:1E01\n"
            "char:q\n"
            "# the run ended with exit code 7\n");
  EXPECT_EQ(liveSeen.keys,
            (std::vector<std::string>{"0:char:a", "0:char:b", "7:up", "8:key:1E01", "9:char:q"}));
  EXPECT_EQ(ReadFile(shot), std::string(25, '\n'));

  // The replay finds the keys at the same looks and reads the same seconds, and writes the shot
  // into the current directory; recorded again, it makes the same file.
  std::filesystem::remove(shot);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const RunDescription replay = ReplayOf(recorded.text);
  EXPECT_EQ(replay.words, live.words);
  Seen replaySeen;
  const Recorded again = RunRecorded(dir / "again.rec", replay, replaySeen);
  EXPECT_EQ(again.code, 7);
  EXPECT_EQ(again.text, recorded.text);
  EXPECT_EQ(replaySeen.keys, liveSeen.keys);
  EXPECT_EQ(replaySeen.seconds, liveSeen.seconds);
  std::filesystem::current_path(before);
  EXPECT_EQ(ReadFile(shot), std::string(25, '\n'));
}

// A shot or a time note at the idle point before a key's is followed by frames:1: only a key
// puts the next steps at the next idle point by itself. The replay types the key at the same
// look and the same second as the live run.
TEST(SessionRecord, AShotOrATimeNoteRightBeforeAKey) {
  struct Case {
    std::string script;  // SHOT stands for the shot's path (recorded as s.txt)
    pc::DosTime start;
    std::string lines;  // of the recording, after its "--" line
  };
  const Case cases[] = {
      {"frames:2,shot:SHOT,frames:1,char:q", pc::DosTime{12, 0, 0, 0},
       "--clock 12:00:00.00\n--fps 10\n--\nframes:2\nshot:s.txt\nframes:1\nchar:q\n"},
      {"frames:3,char:q", pc::DosTime{12, 0, 0, 70},
       "--clock 12:00:00.70\n--fps 10\n--\nframes:2\ntime:12:00:01.00\nframes:1\nchar:q\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir dir;
    const std::string shot = (dir / "s.txt").string();
    const auto withShot = [&shot](std::string text) {
      const size_t at = text.find("SHOT");
      if (at != std::string::npos) text.replace(at, 4, shot);
      return text;
    };
    RunDescription live;
    live.script = Parse(withShot(c.script));
    live.clock = ClockSettings{10, c.start};
    Seen liveSeen;
    const Recorded recorded = RunRecorded(dir / "live.rec", live, liveSeen);
    EXPECT_EQ(recorded.code, 7);
    EXPECT_EQ(recorded.text, "zorbvelk session 1 demo 9.9\n" + withShot(c.lines) +
                                 "# the run ended with exit code 7\n");

    // The replay writes the shot by its file name, into the current directory.
    Seen replaySeen;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const Recorded again = RunRecorded(dir / "again.rec", ReplayOf(recorded.text), replaySeen);
    std::filesystem::current_path(before);
    EXPECT_EQ(again.text, recorded.text);
    EXPECT_EQ(replaySeen.keys, liveSeen.keys);
    EXPECT_EQ(replaySeen.seconds, liveSeen.seconds);
  }
}

// A run that ends by itself lasts in the replay through its last idle point; one that ends as
// closed ends so there too.
TEST(SessionRecord, TheEndOfARun) {
  struct Case {
    std::string_view script;  // empty: none, which headless is a script of no steps
    int idleLimit;
    std::string steps;  // after the "--" line
    int code;
  };
  const Case cases[] = {
      {"frames:10", 5, "frames:5\n# the run ended with exit code 3\n", 3},
      {"frames:10", 1, "frames:1\n# the run ended with exit code 3\n", 3},
      {"esc,frames:10", 4, "esc\nframes:4\n# the run ended with exit code 3\n", 3},
      {"esc,frames:10", 1, "esc\n# the run ended with exit code 3\n", 3},
      {"", 1000, "close\n# the run ended with exit code 9\n", 9},
      {"frames:2", 1000, "frames:2\nclose\n# the run ended with exit code 9\n", 9},
      {"esc,close", 1000, "esc\nclose\n# the run ended with exit code 9\n", 9},
      {"esc,frames:0,close", 1000, "esc\nframes:0\nclose\n# the run ended with exit code 9\n", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir dir;
    RunDescription live;
    if (!c.script.empty()) live.script = Parse(c.script);
    Seen seen;
    live.clock = ClockSettings{70, pc::DosTime{12, 0, 0, 0}};
    const Recorded recorded = RunRecorded(dir / "live.rec", live, seen, c.idleLimit);
    EXPECT_EQ(recorded.code, c.code);
    const std::string head = "zorbvelk session 1 demo 9.9\n--clock 12:00:00.00\n--fps 70\n--\n";
    EXPECT_EQ(recorded.text, head + c.steps);

    Seen replaySeen;
    const Recorded again =
        RunRecorded(dir / "again.rec", ReplayOf(recorded.text), replaySeen, c.idleLimit);
    EXPECT_EQ(again.code, c.code);
    EXPECT_EQ(again.text, recorded.text);
  }
}

// A replay's time of day is its notes', whatever its own clock says: a session recorded in a
// window, where a second can pass in a few frames, reads the same seconds at the same looks.
TEST(SessionRecord, AReplayReadsTheTimeOfItsNotesNotOfItsFrames) {
  TempDir dir;
  const std::string text =
      "zorbvelk session 1 demo 9.9\n--clock 12:00:00.00\n--fps 70\n--\n"
      "frames:2\ntime:12:00:30.00\nframes:2\ntime:12:00:31.00\nchar:q\n"
      "# the run ended with exit code 7\n";
  Seen seen;
  const Recorded again = RunRecorded(dir / "again.rec", ReplayOf(text), seen);
  EXPECT_EQ(again.code, 7);
  EXPECT_EQ(seen.seconds, (std::vector<int>{0, 0, 0, 30, 30, 31}));
  EXPECT_EQ(again.text, text);
}

TEST(SessionFile, MalformedFilesAreRefusedByLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string head = "zorbvelk session 1 demo 9.9\n";
  const Case cases[] = {
      {"", "r.rec:1: not a recorded session (its first line is not 'zorbvelk session ...')"},
      {"roamer session 1 demo 9\n", "r.rec:1: not a recorded session"},
      {"zorbvelk session 2 demo 9.9\nfuture\n",
       "r.rec:1: format version '2' of recorded sessions is unknown (this program reads "
       "version 1)"},
      {"zorbvelk session 1 demo\n", "r.rec:1: the first line is 'zorbvelk session 1 PROGRAM"},
      {head + "--fps 70\n--\nesc\njump\n", "r.rec:5: bad step 'jump': unknown key name"},
      {head + "\n# a note\nframes:x\n", "r.rec:4: bad step 'frames:x': frames takes a whole"},
      {head + "--fps 0\n", "r.rec:2: bad value '0' for --fps: expected a whole number"},
      {head + "--fps\n", "r.rec:2: option '--fps' takes one value"},
      {head + "--clock 25:00:00.00\n", "r.rec:2: bad value '25:00:00.00' for --clock"},
      {head + "--scale 2\n", "r.rec:2: unknown option '--scale' (a run takes --clock, --fps and"},
      {head + "esc\n--fps 70\n", "r.rec:3: the options come before the run's steps"},
      {head + "--\n--fps 70\n", "r.rec:3: the options come before the run's steps"},
      {head + "-- a\\qb\n", "r.rec:2: bad word 'a\\qb' of the program's command line"},
      {head + "-- a\"b\n", "r.rec:2: bad word 'a\"b' of the program's command line"},
      {head + "time:12:61:00.00\n", "r.rec:2: bad time note 'time:12:61:00.00': expected"},
      {head + "[]\n", "r.rec:2: a run's head is [NAME]"},
      {head + "esc\x01\n", "r.rec:2: bad step 'esc\\x01': unknown key name"},
      // A session's shot is written where its reader is: a name that points elsewhere is no
      // line of a session.
      {head + "shot:/home/user/notes.txt\n",
       "r.rec:2: bad step 'shot:/home/user/notes.txt': a "
       "recorded shot is a bare file name, without a "
       "directory"},
      {head + "esc\nshot:../x.png\n", "r.rec:3: bad step 'shot:../x.png': a recorded shot is"},
      {head + "shot:shots/x.png\n", "r.rec:2: bad step 'shot:shots/x.png': a recorded shot is"},
      {head + "shot:./x.png\n", "r.rec:2: bad step 'shot:./x.png': a recorded shot is"},
      {head + "shot:..\\x.png\n", "r.rec:2: bad step 'shot:..\\x.png': a recorded shot"},
      {head + "shot:C:x.png\n", "r.rec:2: bad step 'shot:C:x.png': a recorded shot is"},
      {head + "shot:x" + '\0' + "/.png\n", "r.rec:2: bad step 'shot:x\\x00/.png': a"},
      {head + "shot:x" + '\0' + ".png\n", "r.rec:2: bad step 'shot:x\\x00.png': a"},
      // Nor a name that a terminal takes for commands when it is listed.
      {head + "shot:\x1b[31mred.png\n",
       "r.rec:2: bad step 'shot:\\x1B[31mred.png': a recorded shot's file name has no control "
       "characters"},
      {head + "shot:z\r.png\n", "r.rec:2: bad step 'shot:z\\x0D.png': a recorded shot's file"},
      {head + "shot:z\t.png\n", "r.rec:2: bad step 'shot:z\\x09.png': a recorded shot's file"},
      {head + "shot:z\x7f.png\n", "r.rec:2: bad step 'shot:z\\x7F.png': a recorded shot's"},
      {head + "shot:z\xc2\x9b"
              "1m.png\n",
       "r.rec:2: bad step 'shot:z\\xC2\\x9B1m.png': a recorded"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSession(c.text, "r.rec", error)) << c.text;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << "got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(SessionFile, ARunOfAnotherProgramIsRefused) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"zorbvelk session 1 other 1\nesc\n", "r.rec:1: a session of other, not of demo"},
      {"zorbvelk session 1 demo 1\n# nothing\n", "r.rec:1: the session holds no run"},
      {"zorbvelk session 1 demo 1\n[other]\nesc\n",
       "r.rec:2: a run of other where a session of demo has its run of demo"},
      {"zorbvelk session 1 demo 1\nesc\n[demo]\nesc\n",
       "r.rec:3: a run more than a session of demo holds"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Session> session = ParseSession(c.text, "r.rec", error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(OwnRun(*session, "demo", error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST(SessionFile, ARunReadsAsWritten) {
  const std::string text =
      "zorbvelk session 1 demo 9.9\r\n"
      "--clock 1:02:03.4\n"
      "--fps 35\n"
      "-- \"\" a\\\\b \\x0A \\xc3\\xA9 $-1\n"
      "frames:12\n"
      "\n"
      "time:01:02:04.05\n"
      "char:#\n"
      "# the run ended with exit code 0\n";
  std::string error;
  const std::optional<Session> session = ParseSession(text, "r.rec", error);
  ASSERT_TRUE(session) << error;
  EXPECT_EQ(session->programVersion, "9.9");
  const SessionRun* run = OwnRun(*session, "demo", error);
  ASSERT_NE(run, nullptr) << error;
  ASSERT_TRUE(run->clock);
  EXPECT_EQ(run->clock->hours * 10000 + run->clock->minutes * 100 + run->clock->seconds, 10203);
  EXPECT_EQ(run->clock->hundredths, 40);
  EXPECT_EQ(run->fps, 35);
  const std::vector<std::string> words = {"", "a\\b", "\n", "\xC3\xA9", "$-1"};
  EXPECT_EQ(run->words, words);
  EXPECT_EQ(WordsLine(words), "-- \"\" a\\\\b \\x0A \\xC3\\xA9 $-1");
  ASSERT_EQ(run->steps.size(), 3u);
  EXPECT_EQ(run->steps[0].frames, 12);
  EXPECT_EQ(run->steps[1].kind, ScriptStep::Kind::kTime);
  EXPECT_EQ(TimeOfDayText(run->steps[1].timeOfDayNs), "01:02:04.05");
  EXPECT_EQ(run->steps[2].key.word, 0x0423);
}

// The steps of a session read from its file are read again from it as they are taken: each run's
// own, whole and in order, from a file longer than one read of it, with CR LF line ends, notes
// among the steps and a shot's name across the place where one read ends and the next begins.
TEST(SessionFile, StepsReadFromTheFileAsTheyWereWritten) {
  std::string text = "zorbvelk session 1 zorbvelk 1.0.0\r\n[zvkcover]\r\n--fps 70\r\n";
  std::vector<std::string> cover;
  for (int i = 0; text.size() < 16384 - 8; ++i) {
    cover.push_back(i % 3 == 0 ? "frames:" + std::to_string(i) : i % 3 == 1 ? "up" : "char:,");
    text += cover.back() + (i % 50 == 0 ? "\r\n# a note\r\n\r\n" : "\r\n");
  }
  cover.push_back("shot:a-name-longer-than-the-rest.png");
  text += cover.back() + "\r\ntime:01:02:04.05\r\n[roamer]\r\n--\r\nesc\r\nclose";
  cover.push_back("time:01:02:04.05");
  TempDir dir;
  {
    std::FILE* out = std::fopen((dir / "s.rec").string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  std::string error;
  const std::optional<Session> fromFile = ReadSessionFile(dir / "s.rec", error);
  ASSERT_TRUE(fromFile) << error;
  const std::optional<Session> fromText = ParseSession(text, "s.rec", error);
  ASSERT_TRUE(fromText) << error;
  for (const Session* session : {&*fromFile, &*fromText}) {
    ASSERT_EQ(session->runs.size(), 2u);
    std::vector<std::string> steps;
    for (const ScriptStep& step : session->runs[0].steps) steps.push_back(step.text);
    EXPECT_EQ(steps, cover);
    EXPECT_EQ(session->runs[0].steps.size(), cover.size());
    EXPECT_EQ(session->runs[0].steps[cover.size() - 2].shotPath,
              std::filesystem::path("a-name-longer-than-the-rest.png"));
    steps.clear();
    for (const ScriptStep& step : session->runs[1].steps) steps.push_back(step.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"esc", "close"}));
  }
  // The runner takes them from the file too: frames:0 goes on at once to the first key.
  ScriptRunner runner(fromFile->runs[0].steps);
  EXPECT_EQ(runner.AtIdlePoint(0).keys.size(), 1u);
}

// A name in UTF-8 is a name like any other; only its controls are refused.
TEST(SessionFile, RecordedShotNames) {
  for (const char* name : {"a.png", "\xC3\xA9t\xC3\xA9.png", "z\xC2\xA0.png", "-x.txt"}) {
    EXPECT_EQ(RecordedShotNameFault(name), "") << name;
  }
  for (const char* name : {"d/a.png", "d\\a.png", "c:a.png", "\x1b[2Ja.png", "a\x85\xC2\x85.png"}) {
    EXPECT_NE(RecordedShotNameFault(name), "") << name;
  }
}

// A malformed line is quoted by its start and its length, however long it is; so is every
// other piece of the file that a refusal names.
TEST(SessionFile, ALongMalformedLineIsQuotedByItsStart) {
  const std::string head = "zorbvelk session 1 demo 9.9\n";
  const std::string longText(500000, 'x');
  const struct {
    std::string text;
    std::string start;
  } cases[] = {
      {head + "shot:" + longText + "\n", "r.rec:2: bad step 'shot:xxxx"},
      {head + "--fps " + longText + "\n", "r.rec:2: bad value 'xxxx"},
      {head + "-- a\\q" + longText + "\n", "r.rec:2: bad word 'a\\qxx"},
      {head + "--" + longText + "\n", "r.rec:2: unknown option '--xxx"},
      {"zorbvelk session " + longText + "\n", "r.rec:1: format version 'xxx"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSession(c.text, "r.rec", error));
    EXPECT_EQ(error.substr(0, c.start.size()), c.start);
    EXPECT_LT(error.size(), 250u) << error.substr(0, 300);
    EXPECT_NE(error.find("x\u2026 (50"), std::string::npos) << error.substr(0, 300);
  }
  // The program of a run that a replay refuses, likewise.
  std::string error;
  const std::optional<Session> other =
      ParseSession("zorbvelk session 1 demo 1\n[" + longText + "]\nesc\n", "r.rec", error);
  ASSERT_TRUE(other) << error;
  EXPECT_EQ(OwnRun(*other, "demo", error), nullptr);
  EXPECT_EQ(error.rfind("r.rec:2: a run of xxx", 0), 0u);
  EXPECT_NE(error.find("x\u2026 (500,000 bytes) where a session of demo"), std::string::npos)
      << error.substr(0, 300);
}

// A recording ends with a whole line, the end of its last run; a file that does not is read
// all the same (a kill leaves one that replays as far as it got), with a note that says so.
TEST(SessionFile, ARecordingCutShortIsNoted) {
  const std::string head = "zorbvelk session 1 demo 9.9\n--\n";
  const struct {
    std::string text;
    std::string note;
  } cases[] = {
      {head + "frames:70\n# the run ended with exit code 0\n", ""},
      {head + "frames:70\r\n# the run ended with exit code 7\r\n\r\n", ""},
      {head + "frames:7", "r.rec:3: the recording ends early: its last line has no line feed"},
      {head + "frames:70\n# the run ended with exit code 0",
       "r.rec:4: the recording ends early: its last line has no line feed"},
      {head + "frames:70\n",
       "r.rec:3: the recording ends early: its last line is not a run's end ('# the run "
       "ended with exit code N')"},
      {head + "# the run ended with exit code 0\n[other]\n--\nesc\n\n",
       "r.rec:6: the recording ends early: its last line is not"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<Session> session = ParseSession(c.text, "r.rec", error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->endNote.substr(0, std::max<size_t>(c.note.size(), 1)),
              c.note.substr(0, std::max<size_t>(c.note.size(), 1)))
        << c.text;
    if (c.note.empty()) {
      EXPECT_EQ(session->endNote, "") << c.text;
    }
  }
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.string().c_str(), "r+b");
  if (out == nullptr) out = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

std::vector<std::string> StepTexts(const Script& steps) {
  std::vector<std::string> texts;
  for (const ScriptStep& step : steps) texts.push_back(step.text);
  return texts;
}

// The steps a replay takes are those of the file as it was read: a file put in its place later
// is not read, and one changed in place gives no step that was not checked. A shot that points
// elsewhere, written into the file after it was read, ends the run there with code 2 and is not
// written.
TEST(SessionFile, TheStepsAreTheFilesAsItWasRead) {
  TempDir dir;
  const std::filesystem::path outside = dir / "outside" / "X.txt";
  std::filesystem::create_directory(dir / "outside");
  // A bare name as long as the path that takes its place, far enough into the file that one read
  // of it does not reach it.
  const std::string bare = std::string(outside.string().size() - 4, 'a') + ".txt";
  std::string text = "zorbvelk session 1 demo 9.9\n--\n";
  while (text.size() < 40000) text += "frames:0\n";
  const size_t shotAt = text.size();
  text += "shot:" + bare + "\nchar:q\n# the run ended with exit code 7\n";
  const std::filesystem::path file = dir / "s.rec";
  WriteBytes(file, text);
  std::string error;

  // Replaced by another file of the name: the steps are still the first one's.
  const std::optional<Session> first = ReadSessionFile(file, error);
  ASSERT_TRUE(first) << error;
  WriteBytes(dir / "other.rec", "zorbvelk session 1 demo 9.9\n--\nshot:../up.txt\n");
  std::filesystem::rename(dir / "other.rec", file);
  const std::vector<std::string> steps = StepTexts(first->runs[0].steps);
  ASSERT_EQ(steps.size(), first->runs[0].steps.size());
  EXPECT_EQ(steps.back(), "char:q");
  EXPECT_EQ(steps[steps.size() - 2], "shot:" + bare);

  // Changed in place, byte for byte the same length.
  WriteBytes(file, text);
  const std::optional<Session> session = ReadSessionFile(file, error);
  ASSERT_TRUE(session) << error;
  WriteBytes(file, text.substr(0, shotAt) + "shot:" + outside.string());
  Script::Reader reader(session->runs[0].steps);
  ScriptStep step;
  size_t taken = 0;
  while (reader.Next(step)) {
    EXPECT_NE(step.kind, ScriptStep::Kind::kShot) << step.shotPath;
    ++taken;
  }
  EXPECT_EQ(taken, session->runs[0].steps.size() - 2);
  EXPECT_EQ(reader.Fault(), Printable(file.string()) +
                                ": the recording changed after it was read: bad step 'shot:" +
                                PrintableStart(outside.string()) +
                                "': a recorded shot is a bare file name, without a directory");

  // Replayed, the run ends at that step, as at a fault.
  Seen seen;
  RunDescription plan;
  plan.script = session->runs[0].steps;
  plan.replay = true;
  plan.program = Program(seen);
  Runner runner;
  const RunEnd end = runner.Run(plan);
  EXPECT_EQ(end.code, 2);
  EXPECT_EQ(end.cause, RunEndCause::kRecordingChanged);
  EXPECT_FALSE(std::filesystem::exists(outside));

  // Steps that no longer end where they did, or are no longer there, end the steps too.
  for (const std::string& changed :
       {text.substr(0, shotAt) + "shot:" + bare + "x", text.substr(0, shotAt)}) {
    WriteBytes(file, text);
    const std::optional<Session> again = ReadSessionFile(file, error);
    ASSERT_TRUE(again) << error;
    std::filesystem::resize_file(file, 0);
    WriteBytes(file, changed);
    Script::Reader changedReader(again->runs[0].steps);
    while (changedReader.Next(step)) {
    }
    EXPECT_EQ(changedReader.Fault().rfind(
                  Printable(file.string()) + ": the recording changed after it was read: ", 0),
              0u)
        << changedReader.Fault();
  }
}

// Every kind of file is read through once, with a cap on a line and on the whole: a device
// without end is refused at its first line, and a pipe longer than a session can be is too.
TEST(SessionFile, AnyKindOfFileIsReadOnceWithinItsCaps) {
  std::string error;
  EXPECT_FALSE(ReadSessionFile("/dev/zero", error));
  EXPECT_EQ(error.rfind("/dev/zero:1: a line longer than a recorded session has ('\\x00", 0), 0u)
      << error.substr(0, 300);
  EXPECT_LT(error.size(), 300u);

  TempDir dir;
  WriteBytes(dir / "long.rec",
             "zorbvelk session 1 demo 9.9\n--\n" + std::string(FileLines::kMaxLine + 1, 'a'));
  EXPECT_FALSE(ReadSessionFile(dir / "long.rec", error));
  EXPECT_NE(error.find("long.rec:3: a line longer than a recorded session has ('aaa"),
            std::string::npos)
      << error.substr(0, 300);

  // Through a pipe: read once, its steps kept; and refused when it is longer than the cap.
  std::string text = "zorbvelk session 1 demo 9.9\n--\n";
  while (text.size() < 50000) text += "up\n";
  text += "shot:s.txt\n# the run ended with exit code 0\n";
  for (const std::uintmax_t cap : {kMaxSessionFileBytes, std::uintmax_t{40000}}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::close(fds[1]);
    });
    const std::optional<Session> session =
        ReadSessionFile("/dev/fd/" + std::to_string(fds[0]), error, cap);
    ::close(fds[0]);
    writer.join();
    if (cap == kMaxSessionFileBytes) {
      ASSERT_TRUE(session) << error;
      const std::vector<std::string> steps = StepTexts(session->runs[0].steps);
      ASSERT_EQ(steps.size(), session->runs[0].steps.size());
      EXPECT_EQ(steps.back(), "shot:s.txt");
      EXPECT_EQ(session->endNote, "");
    } else {
      EXPECT_FALSE(session);
      EXPECT_EQ(error, "cannot read '/dev/fd/" + std::to_string(fds[0]) +
                           "': larger than a recorded session can be");
    }
  }
}

}  // namespace
}  // namespace host
