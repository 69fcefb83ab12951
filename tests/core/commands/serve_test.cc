/*
 * Follows a command from both ends. Serve carries out a request on a command target with the time
 * of the clock it is given, ServeWire does the same from encoded bytes, and RunCommandLine turns
 * parsed arguments into a request, sends it through a channel and maps the reply to output and an
 * exit code. A recording target and a scripted channel take the place of the real ends, so the
 * tests can check both the answer and the calls that led to it.
 */
#include "core/commands/serve.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/commands/command_client.h"
#include "core/commands/wire_format.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_command_target.h"

namespace kestrune {
namespace {

TEST(ServeTest, ARequestReachesTheProgramWithItsMomentResolvedOnTheProgramsClock) {
  RecordingCommandTarget target;
  const FakeClock clock(2026, 12, 16, 23, 45, 0);
  target.arm_reply = CommandReply::Refused("设定的时间已经过去");

  // 23:30 has passed on a clock at 23:45, so the order carries 23:30 of the next day, December 17.
  EXPECT_EQ(
      Serve(ArmCommand{MomentRequest{std::nullopt, 23, 30, 0}, ActionKind::kSuspend, true, false},
            target, clock),
      target.arm_reply);
  // A countdown passes through as minutes with no moment, and options left out stay unset.
  EXPECT_EQ(Serve(ArmCommand{CountdownRequest{15}, {}, {}, {}}, target, clock), target.arm_reply);
  ASSERT_EQ(target.arms.size(), 2u);
  EXPECT_EQ(target.arms[0], (ArmOrder{EncodeDateTime(2026, 12, 17, 23, 30, 0), std::nullopt,
                                      ActionKind::kSuspend, true, false}));
  EXPECT_EQ(target.arms[1], (ArmOrder{std::nullopt, 15, std::nullopt, std::nullopt, std::nullopt}));

  EXPECT_EQ(Serve(PostponeCommand{5}, target, clock), CommandReply::Refused("not armed"));
  EXPECT_EQ(target.postpones, std::vector<int>{5});
  EXPECT_EQ(Serve(StopCommand{}, target, clock), CommandReply::Ok(""));
  EXPECT_EQ(target.stops, 1);
  EXPECT_EQ(Serve(StatusCommand{true}, target, clock).text.front(), '{');
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Serve(StatusCommand{false}, target, clock).text.rfind("armed: no\n", 0), 0u);
}

TEST(ServeTest, AWireRequestThatDoesNotDecodeTouchesNothing) {
  RecordingCommandTarget target;
  const FakeClock clock(2026, 12, 16);
  // Zero minutes does not decode, so the reply is made without calling the target; the empty arms
  // list below proves it.
  const auto reply = DecodeReply(ServeWire("kestrune/1 arm\nin 0\n", target, clock));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, CommandReply::BadInput("field \"in\" has a value not accepted"));
  EXPECT_TRUE(target.arms.empty());

  EXPECT_EQ(DecodeReply(ServeWire(EncodeRequest(StopCommand{}), target, clock)),
            CommandReply::Ok(""));
  EXPECT_EQ(target.stops, 1);
}

// A channel with a scripted answer; null stands for no running program.
class ScriptedChannel : public CommandChannel {
 public:
  std::optional<CommandReply> Send(const Request& request) override {
    sent.push_back(request);
    return answer;
  }
  std::optional<CommandReply> answer;
  std::vector<Request> sent;
};

// Exit codes: 0 done, 1 refused, 2 bad input, whether found here or by the program, 3 not running.
// Without an answer, --in starts the program armed, while --stop, --status and --postpone end with
// 3. Text that is not empty gains a newline, so "armed: no" prints as "armed: no\n"; empty text
// prints nothing.
TEST(CommandClientTest, WhatTheProcessPrintsAndExitsWith) {
  using Then = ClientOutcome::Then;
  const struct {
    std::vector<std::string> arguments;
    std::optional<CommandReply> answer;
    Then then;
    int exit_code;
    std::string out;
    std::string err;
    bool sent;
  } cases[] = {
      {{"au"}, std::nullopt, Then::kStartProgram, 0, "", "", false},
      {{"--version"}, std::nullopt, Then::kExit, 0, "Kestrune 3.2\n", "", false},
      {{"--in", "0"},
       std::nullopt,
       Then::kExit,
       2,
       "",
       "kestrune: --in: \"0\" is not accepted; accepted: whole minutes from 1 to 10000\n",
       false},
      {{"--in", "5"}, std::nullopt, Then::kStartProgramArmed, 0, "", "", true},
      {{"--stop"}, std::nullopt, Then::kExit, 3, "", "kestrune: not running\n", true},
      {{"--status", "--json"}, std::nullopt, Then::kExit, 3, "", "kestrune: not running\n", true},
      {{"--postpone", "5"}, std::nullopt, Then::kExit, 3, "", "kestrune: not running\n", true},
      {{"--status"}, CommandReply::Ok("armed: no"), Then::kExit, 0, "armed: no\n", "", true},
      {{"--stop"}, CommandReply::Ok(""), Then::kExit, 0, "", "", true},
      {{"--at", "2020-01-01 00:00"},
       CommandReply::Refused("设定的时间已经过去"),
       Then::kExit,
       1,
       "",
       "kestrune: 设定的时间已经过去\n",
       true},
      {{"--in", "5"},
       CommandReply::BadInput("request too long"),
       Then::kExit,
       2,
       "",
       "kestrune: request too long\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ScriptedChannel channel;
    channel.answer = c.answer;
    const ClientOutcome outcome = RunCommandLine(ParseCommandLine(c.arguments), channel, "3.2");
    EXPECT_EQ(outcome.then, c.then);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(channel.sent.size(), c.sent ? 1u : 0u);
  }
  ScriptedChannel none;
  // The arm request stays in the outcome for the program about to start; the countdown is still 5
  // minutes, not a moment.
  const ClientOutcome start =
      RunCommandLine(ParseCommandLine({"--in", "5", "--action", "suspend"}), none, "3.2");
  EXPECT_EQ(start.arm, (ArmCommand{CountdownRequest{5}, ActionKind::kSuspend, {}, {}}));
}

}  // namespace
}  // namespace kestrune
