/*
 * Checks the plain functions behind the user's own command: splitting the arguments, joining the
 * command into one text, deciding whether it can run and shortening its name for the warning. They
 * share no state, so each test is a table of inputs and results. Availability builds on the
 * splitting, as arguments that do not split make a command unavailable even when its program is
 * found.
 */
#include "core/power/user_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Args = std::vector<std::string>;

TEST(SplitArgumentsTest, BlanksSeparateAndDoubleQuotesGroup) {
  // A quoted empty text gives one empty argument, while blanks alone give none. In "a"" the last
  // two quotes stand for one inside the open quotes, so nothing closes them and the text is
  // refused. A backslash does not protect the quote after it, which lets "D:\my dir\" close as
  // written.
  const struct {
    const char* text;
    // nullopt means the text was refused; an empty list means it is valid and holds no arguments.
    std::optional<Args> arguments;
  } rows[] = {
      {"", Args{}},
      {"   \t ", Args{}},
      {"-v", Args{"-v"}},
      {"  --to  /tmp/x\t-q  ", Args{"--to", "/tmp/x", "-q"}},
      {"\"my files\" two", Args{"my files", "two"}},
      // Quotes may open and close inside a word; the word stays one argument.
      {"--name=\"a b\"c", Args{"--name=a bc"}},
      {"\"\"", Args{""}},
      {"a \"\" b", Args{"a", "", "b"}},
      // Inside quotes, two quotes stand for one.
      {"\"say \"\"hi\"\"\"", Args{"say \"hi\""}},
      // No escapes, no shell: a Windows path, variables and globs as written.
      {"C:\\dir\\ \"D:\\my dir\\\"", Args{"C:\\dir\\", "D:\\my dir\\"}},
      {"$HOME *.txt ; rm -rf x | y", Args{"$HOME", "*.txt", ";", "rm", "-rf", "x", "|", "y"}},
      {"'single quotes'", Args{"'single", "quotes'"}},
      {"中文 \"带 空格\"", Args{"中文", "带 空格"}},
      // A quote left open is refused, not guessed at.
      {"\"unclosed", std::nullopt},
      {"a b\"", std::nullopt},
      {"\"a\"\"", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SplitArguments(row.text), row.arguments);
  }
}

TEST(UserCommandTest, TextIsWhatTheSettingsSay) {
  EXPECT_EQ(CommandText({"/usr/bin/backup", "--to \"my disk\""}),
            "/usr/bin/backup --to \"my disk\"");
  // Without arguments there is no trailing blank after the program.
  EXPECT_EQ(CommandText({"/usr/bin/backup", ""}), "/usr/bin/backup");
}

TEST(UserCommandTest, RunsOnlyASetProgramThatIsFoundWithArgumentsThatSplit) {
  std::vector<std::string> looked_up;
  const ProgramLookup lookup = [&](const std::string& program) -> std::optional<std::string> {
    looked_up.push_back(program);
    // Only whether a path comes back matters to these rows; the path itself is not compared.
    if (program == "/bin/true" || program == "backup") return "/bin/" + program;
    return std::nullopt;
  };
  const struct {
    UserCommand command;
    Availability expected;
  } rows[] = {
      {{"/bin/true", ""}, Availability::kAvailable},
      {{"backup", "--all \"my files\""}, Availability::kAvailable},
      {{"", ""}, Availability::kUnavailable},
      {{"", "-v"}, Availability::kUnavailable},
      {{"/no/such/program", ""}, Availability::kUnavailable},
      {{"/bin/true", "\"open"}, Availability::kUnavailable},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command.program + " " + row.command.arguments);
    EXPECT_EQ(CommandAvailability(row.command, lookup), row.expected);
  }
  // Two rows have an empty program, one of them with arguments, and neither may reach the lookup.
  EXPECT_THAT(looked_up, ::testing::Not(::testing::Contains("")))
      << "an empty program is refused before any lookup";
  // Without a lookup function a program cannot be found, so the answer is unavailable even for one
  // that the rows above find.
  EXPECT_EQ(CommandAvailability({"/bin/true", ""}, ProgramLookup()), Availability::kUnavailable);
}

// The name is what follows the last slash or backslash, whichever comes later, so a Windows path
// works on any system. Up to 20 characters stay whole; a name of 21 or more keeps its first 20 and
// gets an ellipsis. Four times 每日备份 plus .sh is 19 and fits, five times is 23 and is cut.
TEST(UserCommandTest, TheWarningNamesTheProgramByItsFileNameShortenedToFit) {
  const struct {
    const char* program;
    const char* shown;
  } rows[] = {
      {"/usr/local/bin/backup.sh", "backup.sh"},
      {"C:\\Program Files\\Tools\\backup.exe", "backup.exe"},
      {"C:/Tools\\sub/run.cmd", "run.cmd"},
      {"notify-send", "notify-send"},
      {"/opt/a/exactly-twenty-chars", "exactly-twenty-chars"},
      {"/opt/a/twenty-one-characters", "twenty-one-character…"},
      // Counted in characters, never cut inside one.
      {"/home/李四/每日备份每日备份每日备份每日备份.sh", "每日备份每日备份每日备份每日备份.sh"},
      {"/home/李四/每日备份每日备份每日备份每日备份每日备份.sh",
       "每日备份每日备份每日备份每日备份每日备份…"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program);
    EXPECT_EQ(ShownProgramName(row.program), row.shown);
  }
}

}  // namespace
}  // namespace kestrune
