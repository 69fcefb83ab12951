/*
 * Arms condition plans through ProgramCommands and checks the reply, the schedule's status, the
 * stored ini and the recorded power requests. Arguments pass through the real parser into an
 * ArmCommand, and Carry answers with an armed plan or a refusal. A plan that waits for conditions
 * is armed without a target, which is how the tests tell it from a countdown. Processes, network
 * counters, playback and time are fakes that each test sets by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/commands/command_parser.h"
#include "core/program/program_commands.h"
#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// The commands pointer is borrowed from the harness's program, so it is set only after Start() and
// is good only as long as h lives. The default ini describes a countdown of 30 minutes with action
// 1.
struct Program {
  explicit Program(const std::string& ini = "[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=1\n") {
    h.PutIni(ini);
    h.Start();
    commands = &h.program->Commands();
  }
  CommandReply Carry(const std::vector<std::string>& arguments) {
    // For arming arguments only: std::get throws if they parse to any other command, so a mistyped
    // option ends the test here.
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    return commands->Carry(std::get<ArmCommand>(parsed.command));
  }
  Harness h;
  ProgramCommands* commands = nullptr;
};

TEST(ConditionCommandsTest, ACommandArmsTheConditionsAsGivenAndStoresOnlyActionAndWarning) {
  Program p;
  // The process has to be running before the command names it, or arming is refused.
  p.h.conditions.processes.Run(31, "make");
  const std::string before = p.h.Ini();
  const CommandReply reply =
      p.Carry({"--when-exits", "make", "--when-idle", "5", "--action", "suspend", "--warn"});
  EXPECT_EQ(reply, CommandReply::Ok("armed: suspend when make exits and no input for 5 min"));
  const ScheduleStatus s = p.h.form->GetSchedule().Status();
  EXPECT_TRUE(s.armed);
  EXPECT_FALSE(s.target);
  EXPECT_EQ(s.action, ActionKind::kSuspend);
  EXPECT_TRUE(s.warn);
  // The ini began with SD=1, so SD=5 shows that the command's action was written back.
  EXPECT_THAT(p.h.Ini(), testing::HasSubstr("SD=5"));
  EXPECT_THAT(p.h.Ini(), testing::HasSubstr("Warn=1"));
  for (const char* key : {"Condition", "WaitFor", "Program", "AwayMinutes"}) {
    EXPECT_THAT(p.h.Ini(), testing::Not(testing::HasSubstr(key)))
        << "a process id means nothing to the next run";
  }
  // The window's Start still arms what the window shows: the countdown.
  p.h.timers.Advance(3000);
  // The condition plan is still armed, so it is stopped first; the target after the new start
  // shows that its conditions were not kept.
  p.h.form->Dispatch([&] { p.h.form->StopSchedule(); });
  p.h.form->Dispatch([&] { p.h.form->StartSchedule(); });
  EXPECT_TRUE(p.h.form->GetSchedule().Status().target);
}

TEST(ConditionCommandsTest, TheStatusCarriesTheProgressOfAnArmedConditionPlan) {
  Program p;
  p.Carry({"--when-idle", "10"});
  // 185,000 ms without input make 185 of the 600 seconds that ten minutes need: the condition
  // holds but is not yet met.
  p.h.timers.Advance(185000);
  const StatusRecord status = p.commands->Status();
  ASSERT_EQ(status.conditions.size(), 1u);
  EXPECT_EQ(status.conditions[0].held_seconds, 185);
  EXPECT_EQ(status.conditions[0].needed_seconds, 600);
  const CommandReply json = p.commands->Carry(StatusCommand{true});
  EXPECT_THAT(json.text, testing::HasSubstr(R"("target":null,"seconds_left":null)"));
  EXPECT_THAT(json.text,
              testing::HasSubstr(R"("condition":{"met":false,"all":[{"kind":"user-away",)"
                                 R"("minutes":10,"holds":true,"held_seconds":185,)"));
}

TEST(ConditionCommandsTest, AConditionThatCannotBeWatchedIsRefusedWithTheReasonAndNoBox) {
  const struct {
    std::vector<std::string> arguments;
    const char* refusal;
  } cases[] = {
      {{"--when-exits", "4000"}, "进程 4000 没有在运行!"},
      {{"--when-quiet", "5", "--net", "50"}, "无法读取本机的网络活动计数!"},
      {{"--when-playback-ends", "--when-idle", "3"}, "无法得知本会话的媒体播放状态!"},
  };
  for (const auto& c : cases) {
    Program p;
    // Both sources are out for every row, yet each refusal names only what its own arguments ask
    // for. In the last row the idle condition does not save the plan: one unwatchable condition
    // refuses the whole.
    p.h.conditions.activity.network_available = false;
    p.h.conditions.playback.playing = std::nullopt;
    const CommandReply reply = p.Carry(c.arguments);
    EXPECT_EQ(reply, CommandReply::Refused(c.refusal));
    EXPECT_EQ(reply.exit_code, kExitRefused);
    EXPECT_TRUE(p.h.dialogs.log.empty());
    EXPECT_FALSE(p.h.form->GetSchedule().Status().armed);
  }
}

TEST(ConditionCommandsTest, ArmingConditionsReplacesAnArmedMoment) {
  Program p;
  p.commands->Carry(ArmCommand{CountdownRequest{30}, {}, {}, {}});
  ASSERT_TRUE(p.h.form->GetSchedule().Status().target);
  p.h.conditions.processes.Run(9, "job");
  EXPECT_EQ(p.Carry({"--when-exits", "9"}).exit_code, kExitOk);
  EXPECT_FALSE(p.h.form->GetSchedule().Status().target);
  // No timer is advanced here: the end of the process alone must bring the request. The single
  // "shutdown" comes from the stored SD=1, as the arguments name no action, and the replaced
  // countdown adds none.
  p.h.conditions.processes.End(9);
  EXPECT_THAT(p.h.power.log, testing::ElementsAre("shutdown"));
}

}  // namespace
}  // namespace kestrune
