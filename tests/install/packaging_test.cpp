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
using pc::test::ProcessResult;

const fs::path kBuild = ZV_BINARY_DIR;
const char* const kPrograms[] = {"zorbvelk", "roamer", "zvkcover"};

// The long options named in a text ("--fps", "--cover-script").
std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> options;
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) {
      ++end;
    }
    if (end > at + 2) options.insert(text.substr(at, end - at));
  }
  return options;
}

std::string RoffOption(const std::string& option) {
  std::string roff;
  for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

TEST(ManualPages, FormatWithoutWarningsAndHaveTheSections) {
  if (std::string(ZV_GROFF).empty()) GTEST_SKIP() << "groff is not installed";
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path page = kBuild / "packaging/man" / (std::string(program) + ".6");
    const std::string source = pc::test::ReadFile(page);
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(source.find('@'), std::string::npos) << "a setting was not filled in";
    pc::test::ProcessSpec launch;
    launch.argv = {ZV_GROFF, "-man", "-Tutf8", "-ww", "-z", page.string()};
    const ProcessResult lint = pc::test::Run(launch);
    EXPECT_EQ(lint.code, 0);
    EXPECT_EQ(lint.err, "");
    for (const char* section :
         {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n", ".SH KEYS\n",
          ".SH FILES\n", ".SH EXIT STATUS\n", ".SH SEE ALSO\n"}) {
      EXPECT_NE(source.find(section), std::string::npos) << section;
    }
  }
}

// Every option that a program's --help names is described in its manual page.
TEST(ManualPages, DescribeEveryOptionOfTheHelp) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path executable = kBuild / program;
    if (!fs::exists(executable)) continue;  // not part of this build
    pc::test::ProcessSpec launch;
    launch.argv = {executable.string(), "--help"};
    const ProcessResult help = pc::test::Run(launch);
    ASSERT_EQ(help.code, 0);
    const std::string page =
        pc::test::ReadFile(kBuild / "packaging/man" / (std::string(program) + ".6"));
    const std::set<std::string> options = LongOptions(help.out);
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
    const std::string text = pc::test::ReadFile(entry);
    EXPECT_NE(text.find("\nExec=" + std::string(program) + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=zorbvelk\n"), std::string::npos);
    EXPECT_NE(text.find("\nCategories=Game;"), std::string::npos);
    if (std::string(ZV_DESKTOP_FILE_VALIDATE).empty()) continue;
    pc::test::ProcessSpec launch;
    launch.argv = {ZV_DESKTOP_FILE_VALIDATE, entry.string()};
    const ProcessResult result = pc::test::Run(launch);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out + result.err, "");
  }
}

TEST(Icon, IsMadeFromTheCoversFirstFrame) {
  if (!ZV_ICON_BUILT) GTEST_SKIP() << "the cover is not part of this build";
  EXPECT_EQ(pc::test::PngSize(kBuild / "packaging/cover-first-frame.png"),
            std::make_pair(320u, 240u));
  EXPECT_EQ(pc::test::PngSize(kBuild / "packaging/zorbvelk.png"), std::make_pair(64u, 64u));
}

}  // namespace
