#include "core/program/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/program/program_commands.h"
#include "tests/support/harness.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;

// The running instance, as the losing start sees it: "not running" for the
// first `answers` calls that have no answer queued.
class QueuedChannel : public CommandChannel {
 public:
  std::optional<CommandReply> Send(const Request& request) override {
    // Recorded before the queue is looked at, so tries that get no answer are counted too.
    sent.push_back(request);
    // An exhausted queue and a queued nullopt look the same to the caller: no instance answered.
    if (replies.empty()) return std::nullopt;
    std::optional<CommandReply> reply = replies.front();
    replies.pop_front();
    return reply;
  }
  std::deque<std::optional<CommandReply>> replies;
  std::vector<Request> sent;
};

// The whole program on fakes behind the host's steps, each logged.
class RecordingProgramHost : public ProgramHost {
 public:
  explicit RecordingProgramHost(bool claim) : claim_(claim) {
    // SD=5 is what makes the armed reply below read "suspend". The text is stored now because
    // Start, called when the main window is created, loads it.
    harness.PutIni("[CB]\r\nRBFS=1\r\n[Set]\r\nSD=5\r\n");
  }

  void SetApplicationTitle(const std::string& title) override { log.push_back("title " + title); }
  bool ClaimSingleInstance() override {
    log.push_back("claim");
    return claim_;
  }
  std::string SingleInstanceFailure() override { return failure; }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  bool BringRunningInstanceBack() override {
    log.push_back("bring back");
    return brought_back;
  }
  void CreateMainWindow() override {
    log.push_back("main window");
    harness.Start();
  }
  void CreateWarningWindow() override { log.push_back("warning window"); }
  ProgramCommands& Commands() override { return harness.program->Commands(); }
  void ServeCommands() override {
    log.push_back(std::string("serve, ") +
                  (harness.form->GetSchedule().Status().armed ? "armed" : "idle"));
  }
  void RunMessageLoop() override { log.push_back("loop"); }
  CommandChannel& RunningInstance() override { return channel; }
  void Print(const std::string& out, const std::string& err) override {
    if (!out.empty()) log.push_back("out " + out);
    if (!err.empty()) log.push_back("err " + err);
  }
  void Pause(int milliseconds) override { paused_ms += milliseconds; }

  Harness harness;
  QueuedChannel channel;
  std::string failure;
  std::vector<std::string> log;
  int paused_ms = 0;
  bool brought_back = false;

 private:
  bool claim_;
};

// The three other choices are empty, so action, warning and repeat come from the settings.
const ArmCommand kInTwo{CountdownRequest{2}, {}, {}, {}};

TEST(RunProgramTest, FirstInstanceCreatesTheWindowsThenServesThenRunsTheLoop) {
  RecordingProgramHost host(/*claim=*/true);
  EXPECT_EQ(RunProgram(host), 0);
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "main window", "warning window",
                                    "serve, idle", "loop"));
}

// The running one's window comes back when it was off screen; one on
// screen already gets the message.
TEST(RunProgramTest, SecondInstanceBringsTheWindowBackOrShowsTheMessage) {
  RecordingProgramHost host(/*claim=*/false);
  EXPECT_EQ(RunProgram(host), 0);
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "bring back",
                                    "message The program already start"));
  EXPECT_TRUE(host.channel.sent.empty());

  RecordingProgramHost hidden(/*claim=*/false);
  hidden.brought_back = true;
  EXPECT_EQ(RunProgram(hidden), 0);
  EXPECT_THAT(hidden.log, ElementsAre("title NivoKestrune", "claim", "bring back"));
}

// A start that cannot tell whether another instance runs does not run: two
// copies would carry out every schedule twice.
TEST(RunProgramTest, AStartWithNoGuardAtAllEndsWithTheReason) {
  for (const bool with_arm : {false, true}) {
    SCOPED_TRACE(with_arm ? "with an arm" : "plain start");
    RecordingProgramHost host(/*claim=*/false);
    host.failure = "no guard";
    EXPECT_EQ(with_arm ? RunProgram(host, kInTwo) : RunProgram(host), kExitRefused);
    EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim",
                                      with_arm ? "err kestrune: no guard\n" : "message no guard"));
    EXPECT_TRUE(host.channel.sent.empty());
  }
}

// Armed before anyone else's command can come in, then on as always.
TEST(RunProgramTest, AStartWithAnArmArmsAfterStartUpAndRunsOn) {
  RecordingProgramHost host(/*claim=*/true);
  EXPECT_EQ(RunProgram(host, kInTwo), 0);
  // From 10:00 two minutes lead to 10:02:00. The offset reads +00:00 because this harness leaves
  // it at its default.
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "main window", "warning window",
                                    "out armed: suspend at 2026-12-15 10:02:00+00:00\n",
                                    "serve, armed", "loop"));
  EXPECT_THAT(host.harness.dialogs.log, ::testing::IsEmpty());
}

// A refused arm ends the new program with the refusal: nobody asked for an
// idle program in the tray.
TEST(RunProgramTest, AStartWhoseArmIsRefusedEndsWithTheRefusal) {
  RecordingProgramHost host(/*claim=*/true);
  const ArmCommand past{MomentRequest{CivilDate{2026, 12, 15}, 9, 0, 0}, {}, {}, {}};
  EXPECT_EQ(RunProgram(host, past), kExitRefused);
  // The windows were already created, but neither serving nor the loop follows the refusal.
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "main window", "warning window",
                                    "err kestrune: 设置的时间已经过期!\n"));
  EXPECT_THAT(host.harness.dialogs.log, ::testing::IsEmpty());
}

// The winner of the race takes commands only once its windows are up.
TEST(RunProgramTest, AStartThatLostTheRaceWaitsForTheWinnerAndHandsItTheArm) {
  RecordingProgramHost host(/*claim=*/false);
  // Two tries find nobody, the third gets the answer: three sends in all, each with the same
  // request.
  host.channel.replies = {std::nullopt, std::nullopt, CommandReply::Refused("no")};
  EXPECT_EQ(RunProgram(host, kInTwo), kExitRefused);
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "err kestrune: no\n"));
  EXPECT_EQ(host.channel.sent, std::vector<Request>(3, Request(kInTwo)));
  EXPECT_GT(host.paused_ms, 0);
}

TEST(RunProgramTest, AWinnerThatNeverAnswersMeansNotRunning) {
  RecordingProgramHost host(/*claim=*/false);
  EXPECT_EQ(RunProgram(host, kInTwo), kExitNotRunning);
  EXPECT_THAT(host.log, ElementsAre("title NivoKestrune", "claim", "err kestrune: not running\n"));
  // With nothing queued each try fails, and the start waits at least five seconds in total before
  // it gives up.
  EXPECT_GE(host.paused_ms, 5000);
}

}  // namespace
}  // namespace kestrune
