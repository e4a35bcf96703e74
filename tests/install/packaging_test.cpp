// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The manual pages, desktop entries and icon that the build makes for the install.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test::ProcessResult;

// Reads the packaging files as text for the facts they must state, then hands them to the system's
// own checkers, whose complaints fail the test. Manual pages are looked at both in the source tree
// and as built under kBuild, while desktop entries and metainfo come straight from the sources.
// Each checker's path passes through Tool, which reports a missing one as a failure and returns an
// empty string, so the caller has to test for that before launching it. The option check ties two
// outputs together: names taken from a program's --help are searched for in its built page.
const fs::path kBuild = ZV_BINARY_DIR;
const char* const kPrograms[] = {"zorbvelk", "roamer", "zvkcover"};

// The long options named in a text ("--fps", "--cover-script").
std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  // A name runs over lower-case letters and hyphens, so "--fps=N" yields "--fps". The search
  // resumes just past the two hyphens, and the set drops repeats.
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) {
      ++end;
    }
    // A bare "--", as in a usage line, has no name after it and is not an option.
    if (end > at + 2) options.insert(text.substr(at, end - at));
  }
  return options;
}

// Spells an option as the page's source does, with each hyphen escaped: "--fps" becomes "\-\-fps".
// The pages are searched unrendered, so the plain spelling would not match.
std::string RoffOption(const std::string& option) {
  std::string roff;
  for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

// The path of a checking tool, or a failure that names its package: the checks run wherever
// the tests do.
std::string Tool(const char* path, const char* package) {
  // ADD_FAILURE marks the test failed but does not leave it; the empty path goes back to the
  // caller, which must stop there itself.
  if (std::string(path).empty()) {
    ADD_FAILURE() << "the check needs the Debian package " << package
                  << " (./quickstart test installs it)";
  }
  return path;
}

// What `man` says while it renders a page as a reader's terminal shows it: warnings only.
ProcessResult RenderWithMan(const std::string& man, const fs::path& page) {
  test::ProcessLaunch launch;
  launch.argv = {man, "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page.string()};
  // Locale, preprocessors and width are pinned, so that the warnings do not depend on the terminal
  // or settings of whoever runs the tests.
  launch.env["LC_ALL"] = "C.UTF-8";
  launch.env["MANROFFSEQ"] = "";
  launch.env["MANWIDTH"] = "80";
  launch.discardOut = true;
  return test::Run(launch);
}

TEST(ManualPages, FormatWithoutWarningsAndHaveTheSections) {
  const std::string groff = Tool(ZV_TOOL_GROFF, "groff-base");
  const std::string man = Tool(ZV_TOOL_MAN, "man-db");
  // Both tools are looked up before leaving, so one run names every missing package.
  if (groff.empty() || man.empty()) return;
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path source = fs::path(ZV_SOURCE_DIR) / "man" / (std::string(program) + ".6");
    const fs::path page = kBuild / "packaging/man" / (std::string(program) + ".6");
    const std::string text = test::ReadFile(page);
    ASSERT_FALSE(text.empty());
    // The sources read as they are (`man -l man/roamer.6`): nothing left to fill in.
    EXPECT_EQ(test::ReadFile(source).find('@'), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos);
    EXPECT_NE(text.find("\n.TH "), std::string::npos);
    // The version is joined in as a string literal at compile time, and the match runs to the end
    // of the line, so the heading has to agree in full.
    EXPECT_NE(text.find(" 6 \"December 2026\" \"zorbvelk " ZV_PROJECT_VERSION "\" \"Games\"\n"),
              std::string::npos)
        << "the build's copy names the version being built";
    for (const fs::path& file : {source, page}) {
      SCOPED_TRACE(file.string());
      test::ProcessLaunch launch;
      // -ww turns on all warnings and -z drops the formatted page. A warning can leave the exit
      // code at 0, which is why the error output must be empty too.
      launch.argv = {groff, "-man", "-Tutf8", "-ww", "-z", file.string()};
      const ProcessResult lint = test::Run(launch);
      EXPECT_EQ(lint.code, 0);
      EXPECT_EQ(lint.err, "");
      const ProcessResult rendered = RenderWithMan(man, file);
      EXPECT_EQ(rendered.code, 0);
      EXPECT_EQ(rendered.err, "");
    }
    for (const char* section :
         {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n", ".SH KEYS\n",
          ".SH FILES\n", ".SH EXIT STATUS\n", ".SH COPYRIGHT\n", ".SH SEE ALSO\n"}) {
      // The newline in each name makes the heading match to its end; the order of the sections is
      // not checked.
      EXPECT_NE(text.find(section), std::string::npos) << section;
    }
  }
}

// Every option that a program's --help names is described in its manual page.
TEST(ManualPages, DescribeEveryOptionOfTheHelp) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path executable = kBuild / program;
    if (!fs::exists(executable)) continue;  // not part of this build
    test::ProcessLaunch launch;
    launch.argv = {executable.string(), "--help"};
    const ProcessResult help = test::Run(launch);
    ASSERT_EQ(help.code, 0);
    const std::string page =
        test::ReadFile(kBuild / "packaging/man" / (std::string(program) + ".6"));
    const std::set<std::string> options = LongOptions(help.out);
    // Guards the loop below, which would pass without checking anything if no options were found
    // in the help.
    EXPECT_GE(options.size(), 8u);
    for (const std::string& option : options) {
      EXPECT_NE(page.find(RoffOption(option)), std::string::npos) << option;
    }
  }
}

TEST(DesktopEntries, ValidateAndStartTheirProgramWithTheIcon) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path entry =
        fs::path(ZV_SOURCE_DIR) / "packaging" / (std::string(program) + ".desktop");
    const std::string text = test::ReadFile(entry);
    // The newlines on both sides demand the whole line: a TryExec key does not satisfy it, nor
    // does a command with arguments.
    EXPECT_NE(text.find("\nExec=" + std::string(program) + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=zorbvelk\n"), std::string::npos);
    EXPECT_NE(text.find("\nCategories=Game;"), std::string::npos);
    const std::string validate = Tool(ZV_TOOL_DESKTOP_FILE_VALIDATE, "desktop-file-utils");
    // Goes on to the next program, so the text checks above still run for every entry without the
    // validator.
    if (validate.empty()) continue;
    test::ProcessLaunch launch;
    launch.argv = {validate, entry.string()};
    const ProcessResult result = test::Run(launch);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out + result.err, "");
  }
}

// The software centre's description: valid for AppStream, and its screenshots are the shots
// that docs/ holds.
TEST(Metainfo, ValidatesAndShowsTheShotsOfTheDocs) {
  const fs::path metainfo = fs::path(ZV_SOURCE_DIR) / "packaging/zorbvelk.metainfo.xml";
  const std::string text = test::ReadFile(metainfo);
  EXPECT_NE(text.find("<id>invalid.zorbvelk.zorbvelk</id>"), std::string::npos);
  EXPECT_NE(text.find("<launchable type=\"desktop-id\">zorbvelk.desktop</launchable>"),
            std::string::npos);
  // Raising the project's version therefore calls for a release entry in the metainfo as well.
  EXPECT_NE(text.find("<release version=\"" ZV_PROJECT_VERSION "\""), std::string::npos);
  for (const char* shot : {"cover.png", "credits.png", "walker.png"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(ZV_SOURCE_DIR) / "docs" / shot)) << shot;
    EXPECT_NE(text.find("/docs/" + std::string(shot) + "</image>"), std::string::npos) << shot;
  }
  const std::string appstreamcli = Tool(ZV_TOOL_APPSTREAMCLI, "appstream");
  if (appstreamcli.empty()) return;
  test::ProcessLaunch launch;
  // --no-net keeps the result independent of whether the linked pages can be reached, and
  // --no-color keeps escape codes out of the searched text.
  launch.argv = {appstreamcli, "validate", "--no-net", "--no-color", metainfo.string()};
  const ProcessResult result = test::Run(launch);
  EXPECT_EQ(result.code, 0) << result.out << result.err;
  // Errors and warnings are looked for by their prefixes, so milder hints in the output do not
  // fail the test.
  EXPECT_EQ(result.out.find("E: "), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("W: "), std::string::npos) << result.out;
}

TEST(Icon, IsMadeFromTheCoversFirstFrame) {
  // Without the cover there is no frame to make an icon from, so the test is skipped, not failed.
  if (!ZV_ICON_BUILT) GTEST_SKIP() << "the cover is not part of this build";
  EXPECT_EQ(test::PngSize(kBuild / "packaging/cover-first-frame.png"), std::make_pair(320u, 240u));
  EXPECT_EQ(test::PngSize(kBuild / "packaging/zorbvelk.png"), std::make_pair(64u, 64u));
}

}  // namespace
