/*
 * Follows plans that wait for a condition, such as a program ending or the user being away, from
 * the command line to the status output. The --when options are parsed into an ArmCommand holding
 * a ConditionRequest, such requests are encoded to bytes and decoded again, and Serve hands one to
 * a CommandTarget as an ArmOrder. The last test starts from a filled StatusRecord and checks how
 * progress is shown as JSON, plain text and a summary.
 */
#include "core/commands/condition_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_parser.h"
#include "core/commands/serve.h"
#include "core/commands/status_text.h"
#include "core/commands/wire_format.h"
#include "tests/support/condition_values.h"
#include "tests/support/fake_clock.h"

namespace kestrune {
namespace {

// Wraps the conditions as the parser should deliver them. An action, warn or repeat left out stays
// an empty optional, meaning not given, which the comparison keeps apart from an explicit false.
ArmCommand Waiting(Conditions conditions, std::optional<ActionKind> action = {},
                   std::optional<bool> warn = {}, std::optional<bool> repeat = {}) {
  return ArmCommand{ConditionRequest{std::move(conditions)}, action, warn, repeat};
}

TEST(ConditionCommandLineTest, TheWhenOptionsCombineIntoOnePlan) {
  // Quiet takes minutes, then the cpu, network and disk limits, with empty braces for a limit not
  // given, so --when-quiet 5 --net 50 becomes Quiet(5, {}, 50, {}). The limits may come before
  // --when-quiet, as in the --cpu=3 row. The digits 4242 are read as a process id, the other texts
  // as program names, spaces included.
  const struct {
    std::vector<std::string> arguments;
    ArmCommand command;
  } cases[] = {
      {{"--when-exits", "firefox"}, Waiting({ProgramNamed("firefox")})},
      {{"--when-exits=4242", "--action", "suspend", "--warn"},
       Waiting({Process(4242)}, ActionKind::kSuspend, true)},
      {{"--when-exits", "my player.exe"}, Waiting({ProgramNamed("my player.exe")})},
      {{"--when-idle", "10"}, Waiting({Away(10)})},
      {{"--when-quiet", "5", "--net", "50"}, Waiting({Quiet(5, {}, 50, {})})},
      {{"--cpu=3", "--disk", "2", "--when-quiet", "1440", "--net", "1048576"},
       Waiting({Quiet(1440, 3, 1048576, 2)})},
      {{"--when-playback-ends", "--no-warn", "--no-repeat"},
       Waiting({Playback()}, {}, false, false)},
      // All four, in the order of their kinds whatever the order given.
      {{"--when-playback-ends", "--when-quiet", "10", "--cpu", "5", "--when-idle", "1",
        "--when-exits", "rsync", "au"},
       Waiting({ProgramNamed("rsync"), Away(1), Quiet(10, 5, {}, {}), Playback()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed.command))
      ADD_FAILURE() << error->message;
    EXPECT_TRUE(parsed.command == Command(c.command));
  }
}

// The rows try values just outside a range as well as text that is no whole number: idle minutes
// refuse 0, 1441 and "5m". A limit such as --net needs --when-quiet, and --when-quiet needs at
// least one limit. The --when options may be joined with each other but not with --at or --in.
TEST(ConditionCommandLineTest, BadValuesAndCombinationsSayWhatIsAccepted) {
  const std::string minutes = "whole minutes from 1 to 1440";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--when-exits"}, "--when-exits needs a value: a process id or an executable's name"},
      {{"--when-exits="},
       "--when-exits: \"\" is not accepted; accepted: a process id or an executable's name"},
      {{"--when-exits", "a\nb"},
       "--when-exits: \"a?b\" is not accepted; accepted: a process id or an executable's name"},
      {{"--when-idle", "0"}, "--when-idle: \"0\" is not accepted; accepted: " + minutes},
      {{"--when-idle", "1441"}, "--when-idle: \"1441\" is not accepted; accepted: " + minutes},
      {{"--when-idle", "5m"}, "--when-idle: \"5m\" is not accepted; accepted: " + minutes},
      {{"--when-quiet", "10", "--cpu", "101"},
       "--cpu: \"101\" is not accepted; accepted: whole percent from 1 to 100"},
      {{"--when-quiet", "10", "--cpu", "0"},
       "--cpu: \"0\" is not accepted; accepted: whole percent from 1 to 100"},
      {{"--when-quiet", "10", "--net", "2.5"},
       "--net: \"2.5\" is not accepted; accepted: whole KB/s from 1 to 1048576"},
      {{"--when-quiet", "10", "--disk", "999999999999"},
       "--disk: \"999999999999\" is not accepted; accepted: whole MB/s from 1 to 102400"},
      {{"--when-quiet", "10"}, "--when-quiet needs one or more of --cpu, --net and --disk"},
      {{"--net", "50"}, "--net needs --when-quiet"},
      {{"--when-idle", "5", "--disk", "1"}, "--disk needs --when-quiet"},
      {{"--when-idle", "5", "--when-idle", "6"}, "--when-idle given twice; give it once"},
      {{"--when-playback-ends=yes"}, "--when-playback-ends takes no value"},
      {{"--when-idle", "5", "--repeat"}, "--repeat needs --at"},
      {{"--when-idle", "5", "--days", "mon"}, "--days needs --at and --repeat"},
      {{"--in", "5", "--when-idle", "5"},
       "--when-idle cannot be combined with --in; give one of --at, --in, --postpone, --stop, "
       "--status, --help, --version"},
      {{"--when-exits", "x", "--at", "10:00"},
       "--at cannot be combined with --when-exits; give one of --at, --in, --postpone, --stop, "
       "--status, --help, --version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed.command);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, c.message);
  }
}

TEST(ConditionWireFormatTest, AConditionRequestTravelsWithEveryFieldAndComesBackTheSame) {
  const Request requests[] = {
      Waiting({ProgramNamed("firefox")}),
      Waiting({Process(4242), Away(3)}, ActionKind::kHibernate, true, false),
      Waiting({ProgramNamed("my app"), Quiet(10, 5, 50, 2), Playback()}),
      Waiting({Quiet(1, {}, {}, 7)}),
  };
  for (const Request& request : requests) {
    const std::string bytes = EncodeRequest(request);
    const DecodedRequest decoded = DecodeRequest(bytes);
    // On a refusal this prints the bytes and the decoder's reason, and stops before the empty
    // optional is dereferenced.
    ASSERT_TRUE(decoded.request) << bytes << decoded.error;
    EXPECT_TRUE(*decoded.request == request) << bytes;
  }
  // A round trip alone would still pass if both sides changed together, so the exact bytes are
  // pinned here. Each limit has its own line after when-quiet, and the cpu and disk limits that
  // were not given leave no line at all.
  EXPECT_EQ(EncodeRequest(Waiting({ProgramNamed("vlc"), Quiet(10, {}, 50, {}), Playback()},
                                  ActionKind::kSuspend)),
            "kestrune/1 arm\nwhen-exits vlc\nwhen-quiet 10\nnet 50\nwhen-playback-ends on\n"
            "action suspend\n");
}

TEST(ConditionWireFormatTest, BadConditionFieldsAreRefusedAndOldRequestsStillRead) {
  // The decoder applies the rules itself and does not lean on the command line having checked
  // them: a quiet period needs a limit, a limit needs a quiet period, and conditions exclude "at"
  // and "in".
  const struct {
    const char* bytes;
    const char* error;
  } bad[] = {
      {"kestrune/1 arm\nwhen-idle 0\n", "field \"when-idle\" has a value not accepted"},
      {"kestrune/1 arm\nwhen-playback-ends yes\n",
       "field \"when-playback-ends\" has a value not accepted"},
      {"kestrune/1 arm\nwhen-quiet 5\n", "when-quiet needs one or more of cpu, net and disk"},
      {"kestrune/1 arm\ncpu 5\n", "cpu needs when-quiet"},
      {"kestrune/1 arm\nin 5\nwhen-idle 5\n",
       "the fields \"at\" and \"in\" take no condition fields"},
      {"kestrune/1 arm\nwhen-idle 5\nwhen-idle 6\n", "field \"when-idle\" given twice"},
  };
  for (const auto& c : bad) {
    const DecodedRequest decoded = DecodeRequest(c.bytes);
    EXPECT_FALSE(decoded.request) << c.bytes;
    EXPECT_EQ(decoded.error, c.error) << c.bytes;
  }
  // A request from before conditions reads as it always did.
  const DecodedRequest old = DecodeRequest("kestrune/1 arm\nin 30\naction logoff\nwarn on\n");
  ASSERT_TRUE(old.request);
  EXPECT_TRUE(*old.request ==
              Request(ArmCommand{CountdownRequest{30}, ActionKind::kLogOff, true, std::nullopt}));
}

// What a serving program is handed for a condition request.
TEST(ConditionWireFormatTest, ServedTheConditionsReachTheProgramAsTheyCame) {
  // Keeps the order it is given, so the test can look at it after Serve returns. The optional
  // starts empty, which tells an Arm that was never called from one called with empty fields.
  struct Target : CommandTarget {
    CommandReply Arm(const ArmOrder& order) override {
      armed = order;
      return CommandReply::Ok("");
    }
    CommandReply Postpone(int) override { return {}; }
    CommandReply Stop() override { return {}; }
    StatusRecord Status() override { return {}; }
    std::optional<ArmOrder> armed;
  } target;
  const FakeClock clock(2026, 12, 15, 10, 0, 0);
  Serve(Waiting({Away(4)}, ActionKind::kLogOff), target, clock);
  ASSERT_TRUE(target.armed);
  EXPECT_FALSE(target.armed->moment);
  EXPECT_FALSE(target.armed->minutes);
  EXPECT_EQ(target.armed->conditions, Conditions{Away(4)});
  EXPECT_EQ(target.armed->action, ActionKind::kLogOff);
}

TEST(ConditionStatusTest, TheStatusShowsEachConditionsProgressAndNoTarget) {
  StatusRecord s;
  s.armed = true;
  s.action = ActionKind::kShutDown;
  // Both numbers are filled in although the plan waits for conditions. The JSON must still give
  // null for them, and the plain text must leave their lines out.
  s.target = 46000;
  s.seconds_left = 0;
  // Each entry is the condition, whether it holds now, the seconds held and the seconds needed.
  // Ten minutes of Away need 600 s, of which 185 have passed.
  s.conditions = {{ProgramNamed("a \"b\"\\c"), true, 12, 0},
                  {Away(10), true, 185, 600},
                  {Quiet(5, 2.5, {}, 10), false, 0, 300},
                  {Process(77), false, 0, 0},
                  {Playback(), false, 0, 5}};
  // "met" is false because not every condition is fulfilled: Away has held for 185 of 600 s and
  // three others do not hold. A limit that was not set, the network one here, is written as null.
  // A program name and a process id use different fields under the same kind.
  EXPECT_EQ(StatusJson(s),
            R"({"armed":true,"action":"shutdown","target":null,"seconds_left":null,)"
            R"("warn":false,"repeat":false,"days":["mon","tue","wed","thu","fri","sat","sun"],)"
            R"("available":[],"last_outcome":null,"condition":{"met":false,"all":[)"
            R"({"kind":"program-ends","program":"a \"b\"\\c","holds":true,"held_seconds":12,)"
            R"("needed_seconds":0},)"
            R"({"kind":"user-away","minutes":10,"holds":true,"held_seconds":185,)"
            R"("needed_seconds":600},)"
            R"({"kind":"quiet","minutes":5,"cpu_percent":2.5,"network_kbps":null,)"
            R"("disk_mbps":10,"holds":false,"held_seconds":0,"needed_seconds":300},)"
            R"({"kind":"program-ends","process_id":77,"holds":false,"held_seconds":0,)"
            R"("needed_seconds":0},)"
            R"({"kind":"playback-ended","holds":false,"held_seconds":0,"needed_seconds":5}]},)"
            R"("policy":{"locked":[],"recommended":[],"allow_stop":true,"max_postpones":null,)"
            R"("max_postpone_minutes":null,"postpones_left":null,"require_warning":false,)"
            R"("plan":false}})");
  // Plain text gives one line per condition and names only the limits that are set, so the quiet
  // line has no network limit.
  EXPECT_EQ(StatusPlain(s),
            "armed: yes\naction: shutdown\n"
            "condition: a \"b\"\\c exits, held 12 of 0 s\n"
            "condition: no input for 10 min, held 185 of 600 s\n"
            "condition: quiet for 5 min (cpu < 2.5%, disk < 10 MB/s), held 0 of 300 s\n"
            "condition: process 77 exits, held 0 of 0 s\n"
            "condition: playback ends, held 0 of 5 s\n"
            "warning: off\nrepeat: off");
  // Keeps the first two entries, which is enough to show the summary joining conditions with
  // "and"; it gives no progress.
  s.conditions.resize(2);
  EXPECT_EQ(StatusSummary(s), "armed: shutdown when a \"b\"\\c exits and no input for 10 min");
  // Held time equal to the needed time already counts: 60 of 60 s makes "met" true.
  s.conditions = {{Away(1), true, 60, 60}};
  EXPECT_NE(StatusJson(s).find(R"("condition":{"met":true,)"), std::string::npos);
}

}  // namespace
}  // namespace kestrune
