/*
 * Pins what ParseCommandLine makes of an argument list: one command variant, plus the start
 * options gathered beside it. One table lists arguments that must parse and the exact values they
 * give, another lists faulty ones and the full text of the UsageError each must yield. A last test
 * covers how an option takes the argument after it. The tables compare whole values and whole
 * messages, so a reworded message or a new option name has to be carried over here too.
 */
#include "core/commands/command_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

// An empty date means a bare time of day, which ResolveMoment places today or tomorrow; the parser
// itself is given no clock.
MomentRequest Today(int hour, int minute, int second = 0) {
  return MomentRequest{std::nullopt, hour, minute, second};
}
MomentRequest On(int year, int month, int day, int hour, int minute, int second = 0) {
  return MomentRequest{CivilDate{year, month, day}, hour, minute, second};
}

TEST(CommandParserTest, AcceptedForms) {
  const struct {
    std::vector<std::string> arguments;
    // In an ArmCommand the empty braces after the moment stand for an option that was not given,
    // which differs from a given "no": --no-warn yields false, while leaving both warn options out
    // yields an empty value.
    Command command;
    // In order: "au" was present, --dry-run, --minimized. So {"--minimized", "aU"} gives {true,
    // false, true}, whatever order the arguments came in.
    StartOptions start;
  } cases[] = {
      {{}, NoCommand{}, {}},
      // The start arguments as before: "au" in any case and place.
      {{"AU", "--dry-run", "--minimized"}, NoCommand{}, {true, true, true}},
      {{"--minimized", "aU"}, NoCommand{}, {true, false, true}},
      {{"--at", "23:30"}, ArmCommand{Today(23, 30), {}, {}, {}}, {}},
      {{"--at", "7:05:09"}, ArmCommand{Today(7, 5, 9), {}, {}, {}}, {}},
      {{"--at", "2026-12-16 23:30"}, ArmCommand{On(2026, 12, 16, 23, 30), {}, {}, {}}, {}},
      {{"--at=2028-02-29T00:00:59"}, ArmCommand{On(2028, 2, 29, 0, 0, 59), {}, {}, {}}, {}},
      {{"--action", "force-shutdown", "--at", "0:00", "--no-warn", "--repeat"},
       ArmCommand{Today(0, 0), ActionKind::kForcedShutDown, false, true},
       {}},
      {{"--at", "7:00", "--repeat", "--days", "mon-fri"},
       ArmCommand{Today(7, 0), {}, {}, true, WeekdaySet::FromBits(0x1f)},
       {}},
      {{"--days=Sat,sun", "--repeat", "--at", "9:30"},
       ArmCommand{Today(9, 30), {}, {}, true, WeekdaySet::FromBits(0x60)},
       {}},
      {{"--in", "1", "--action", "suspend", "--warn"},
       ArmCommand{CountdownRequest{1}, ActionKind::kSuspend, true, {}},
       {}},
      {{"au", "--in=10000", "--no-repeat", "--action=hibernate", "--dry-run"},
       ArmCommand{CountdownRequest{10000}, ActionKind::kHibernate, {}, false},
       {true, true, false}},
      {{"--action", "logoff", "--in", "30"},
       ArmCommand{CountdownRequest{30}, ActionKind::kLogOff, {}, {}},
       {}},
      {{"--action", "restart", "--in", "5"},
       ArmCommand{CountdownRequest{5}, ActionKind::kRestart, {}, {}},
       {}},
      {{"--action", "shutdown", "--in", "5"},
       ArmCommand{CountdownRequest{5}, ActionKind::kShutDown, {}, {}},
       {}},
      {{"--postpone", "5"}, PostponeCommand{5}, {}},
      {{"--stop", "--minimized"}, StopCommand{}, {false, false, true}},
      {{"--status"}, StatusCommand{false}, {}},
      {{"--json", "--status"}, StatusCommand{true}, {}},
      {{"--help"}, HelpCommand{}, {}},
      {{"--version", "au"}, VersionCommand{}, {true, false, false}},
      // A word that is neither "au" nor begins with "--" is not the grammar's:
      // old shortcuts and logon entries may carry one, and the program starts
      // as before.
      {{"foo", "aU"}, NoCommand{}, {true, false, false}},
      {{"auto", "/au"}, NoCommand{}, {}},
      {{"-h", "23:30", "-au", "au1", ""}, NoCommand{}, {}},
      {{"x", "--in", "5", "y", "Au"},
       ArmCommand{CountdownRequest{5}, {}, {}, {}},
       {true, false, false}},
      {{"--status", "now"}, StatusCommand{false}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // An unexpected UsageError gets its own text reported first, because the comparison below can
    // only say true or false. ADD_FAILURE does not stop the loop, so the remaining rows still run.
    if (const auto* error = std::get_if<UsageError>(&parsed.command))
      ADD_FAILURE() << error->message;
    EXPECT_TRUE(parsed.command == c.command);
    EXPECT_EQ(parsed.start, c.start);
  }
}

// When two options clash, the later one is named first: --in 5 --at 10:00 reports that --at cannot
// be combined with --in. Giving an option twice is refused even when both values agree, as with
// the two --action suspend. The number 4294967301 is 2^32 + 5, so a parser that wrapped to 32 bits
// would accept it as 5; it must be refused by its real size.
TEST(CommandParserTest, EachFaultHasItsOneLineMessage) {
  // These tails are shared by several rows and must match the parser's wording to the character. A
  // missing value and a bad value for --at end in the same tail, so both tell the user what is
  // accepted.
  const std::string moments =
      "HH:MM[:SS] or \"YYYY-MM-DD HH:MM[:SS]\" (or YYYY-MM-DDTHH:MM[:SS]), local time";
  // The order matters as well as the names, because the unknown-option message is compared whole.
  // An option added to the parser's list must be added here at the same place.
  const std::string options =
      "--at, --in, --action, --days, --warn, --no-warn, --repeat, --no-repeat, --postpone, "
      "--stop, --status, --json, --help, --version, --dry-run, --minimized, --when-exits, "
      "--when-idle, --when-quiet, --cpu, --net, --disk, --when-playback-ends, au";
  const std::string days =
      "mon, tue, wed, thu, fri, sat, sun, a range such as mon-fri, or a comma list such as "
      "mon,wed,fri";
  const std::string commands =
      "give one of --at, --in, --postpone, --stop, --status, --help, --version";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--shutdown"}, "unknown option \"--shutdown\"; accepted: " + options},
      {{"--HELP"}, "unknown option \"--HELP\"; accepted: " + options},
      {{"--bogus=1"}, "unknown option \"--bogus\"; accepted: " + options},
      // Control characters would break the line; they are shown as escapes.
      {{"--x\ny=1"}, "unknown option \"--x\\x0Ay\"; accepted: " + options},
      {{"--in", "5\r"},
       "--in: \"5\\x0D\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"foo", "--", "aU"}, "unknown option \"--\"; accepted: " + options},
      {{"--au"}, "unknown option \"--au\"; accepted: " + options},
      {{"--at"}, "--at needs a value: " + moments},
      {{"--at", "24:00"}, "--at: \"24:00\" is not a moment; accepted: " + moments},
      {{"--at", "23:60"}, "--at: \"23:60\" is not a moment; accepted: " + moments},
      {{"--at", "23:30:60"}, "--at: \"23:30:60\" is not a moment; accepted: " + moments},
      {{"--at", "123:30"}, "--at: \"123:30\" is not a moment; accepted: " + moments},
      {{"--at", "23:3"}, "--at: \"23:3\" is not a moment; accepted: " + moments},
      {{"--at", "23:30 "}, "--at: \"23:30 \" is not a moment; accepted: " + moments},
      {{"--at", "2026-02-29 10:00"},
       "--at: \"2026-02-29 10:00\" is not a moment; accepted: " + moments},
      {{"--at", "2026-12-16"}, "--at: \"2026-12-16\" is not a moment; accepted: " + moments},
      {{"--at", "2026-12-16T23:30Z"},
       "--at: \"2026-12-16T23:30Z\" is not a moment; accepted: " + moments},
      {{"--at", "2026-12-16T23:30:00.5"},
       "--at: \"2026-12-16T23:30:00.5\" is not a moment; accepted: " + moments},
      {{"--at", "26-12-16 23:30"},
       "--at: \"26-12-16 23:30\" is not a moment; accepted: " + moments},
      {{"--in", "0"}, "--in: \"0\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in", "10001"},
       "--in: \"10001\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in", "-5"}, "--in: \"-5\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in", "+5"}, "--in: \"+5\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in", "1.5"}, "--in: \"1.5\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in", "4294967301"},
       "--in: \"4294967301\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--in="}, "--in: \"\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--postpone", "x"},
       "--postpone: \"x\" is not accepted; accepted: whole minutes from 1 to 10000"},
      {{"--postpone"}, "--postpone needs a value: whole minutes from 1 to 10000"},
      {{"--in", "5", "--action", "Suspend"},
       "--action: \"Suspend\" is not accepted; accepted: shutdown, logoff, restart, "
       "force-shutdown, suspend, hibernate, lock, command"},
      {{"--in", "5", "--at", "10:00"}, "--at cannot be combined with --in; " + commands},
      {{"--stop", "--status"}, "--status cannot be combined with --stop; " + commands},
      {{"--help", "--stop"}, "--stop cannot be combined with --help; " + commands},
      {{"--in", "5", "--warn", "--no-warn"}, "--no-warn cannot be combined with --warn"},
      {{"--in", "5", "--action", "suspend", "--action", "suspend"},
       "--action given twice; give it once"},
      {{"--warn"}, "--warn needs --at or --in"},
      {{"--stop", "--no-repeat"}, "--no-repeat needs --at or --in"},
      {{"--postpone", "5", "--action", "logoff"}, "--action needs --at or --in"},
      {{"--in", "30", "--repeat"}, "--repeat needs --at"},
      {{"--json"}, "--json needs --status"},
      {{"--at", "7:00", "--repeat", "--days"}, "--days needs a value: " + days},
      {{"--at", "7:00", "--repeat", "--days", "weekdays"},
       "--days: \"weekdays\" is not accepted; accepted: " + days},
      {{"--at", "7:00", "--repeat", "--days="}, "--days: \"\" is not accepted; accepted: " + days},
      {{"--at", "7:00", "--repeat", "--days", "mon", "--days", "tue"},
       "--days given twice; give it once"},
      // Days only shape a repeated moment.
      {{"--at", "7:00", "--days", "mon-fri"}, "--days needs --at and --repeat"},
      {{"--at", "7:00", "--no-repeat", "--days", "mon"}, "--days needs --at and --repeat"},
      {{"--in", "5", "--days", "mon"}, "--days needs --at and --repeat"},
      {{"--stop", "--days", "mon"}, "--days needs --at or --in"},
      {{"--in", "5", "--json"}, "--json needs --status"},
      {{"--stop=now"}, "--stop takes no value"},
      {{"--dry-run=1"}, "--dry-run takes no value"},
      // The first fault is the one reported.
      {{"--in", "0", "--bogus"},
       "--in: \"0\" is not accepted; accepted: whole minutes from 1 to 10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // get_if returns null when the arguments were accepted. The ASSERT_NE then ends the whole
    // test, as reading the message through a null pointer would be undefined.
    const auto* error = std::get_if<UsageError>(&parsed.command);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, c.message);
    // Checks the one-line rule apart from the wording: for "--x\ny=1" the newline has to arrive as
    // the four characters \x0A, and the name stops before the equals sign.
    EXPECT_EQ(error->message.find('\n'), std::string::npos);
  }
}

// A value is always the next argument, whatever it looks like, so "au" or an
// option name there is read as the value and not as what it would be alone.
TEST(CommandParserTest, TheArgumentAfterAValuedOptionIsItsValue) {
  // --action consumes "au", so auto_start must stay false. Since "au" names no action, the command
  // ends as a usage error although --in 5 is in order.
  const ParsedCommandLine au = ParseCommandLine({"--action", "au", "--in", "5"});
  EXPECT_FALSE(au.start.auto_start);
  EXPECT_TRUE(std::holds_alternative<UsageError>(au.command));

  // Here --at consumes "--stop". The result must be a complaint about the moment and not a
  // StopCommand or a missing value.
  const ParsedCommandLine option = ParseCommandLine({"--at", "--stop"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(option.command));
  // rfind from position 0 can only match at the start, so this compares a prefix and leaves out
  // the long list of accepted forms.
  EXPECT_EQ(std::get<UsageError>(option.command).message.rfind("--at: \"--stop\"", 0), 0u);
}

}  // namespace
}  // namespace kestrune
