/*
 * Checks how a request to run the user's command becomes a program start and which lines it leaves
 * in the log. A request reads the command, looks the program up, splits the arguments and hands
 * both to a starter, which here is a fake that records the call and keeps the callback for the
 * program's end. The tests then call that callback by hand, or make the starter refuse. A start is
 * logged by the request; a refusal is only returned with its reason.
 */
#include "core/power/command_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_keep_awake.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each start; the program "ends" when the test says so.
class FakeStarter : public ProgramStarter {
 public:
  std::optional<std::string> Start(const std::string& path,
                                   const std::vector<std::string>& arguments,
                                   Ended ended) override {
    // Recorded before the refusal is considered, so a start the system refuses still counts as
    // tried. The callback is kept only when the start succeeds.
    starts.push_back({path, arguments});
    if (refusal) return refusal;
    // Moved into the member so that the test can end the program after Start, and even the request
    // itself, has returned.
    this->ended = std::move(ended);
    return std::nullopt;
  }
  struct Started {
    std::string path;
    std::vector<std::string> arguments;
  };
  std::vector<Started> starts;
  std::optional<std::string> refusal;
  Ended ended;
};

class CommandRequestTest : public ::testing::Test {
 protected:
  // The request is local and gone when this returns, while the tests call starter.ended later. The
  // callback must therefore work without the request that made it.
  CommandRequest::Outcome Run() {
    CommandRequest request([this] { return command; }, lookup, starter, log);
    return request.Run();
  }
  UserCommand command{"backup", "--to \"my disk\" -v"};
  // Knows one program only; any other name gets nullopt, which is how a program that cannot be
  // found is told.
  ProgramLookup lookup = [](const std::string& program) -> std::optional<std::string> {
    if (program == "backup") return std::string("/usr/local/bin/backup");
    return std::nullopt;
  };
  FakeStarter starter;
  RecordingOutcomeLog log;
};

TEST_F(CommandRequestTest, StartsTheFoundProgramWithItsArgumentsAndLogsItsEnd) {
  const CommandRequest::Outcome outcome = Run();
  EXPECT_TRUE(outcome.started);
  // Stops the test here if nothing was started, as the next lines index the first entry.
  ASSERT_EQ(starter.starts.size(), 1u);
  EXPECT_EQ(starter.starts[0].path, "/usr/local/bin/backup");
  EXPECT_THAT(starter.starts[0].arguments, ElementsAre("--to", "my disk", "-v"));
  EXPECT_THAT(log.lines, ElementsAre("command started: backup --to \"my disk\" -v"));

  // Six lines with text, a CRLF ending and a blank line. The log gets the first five lines that
  // have text: the blank one is skipped without using up a place, the carriage return is dropped,
  // and the sixth is left out.
  std::string output = "copied 3 files\r\n\nline 2\nline 3\nline 4\nline 5\nline 6 not logged\n";
  starter.ended({"exit status 2", output});
  EXPECT_THAT(log.lines,
              ElementsAre("command started: backup --to \"my disk\" -v",
                          "command ended: backup: exit status 2", "command output: copied 3 files",
                          "command output: line 2", "command output: line 3",
                          "command output: line 4", "command output: line 5"));
}

TEST_F(CommandRequestTest, TheSettingsAreReadAtTheRequest) {
  command = {"backup", "first"};
  CommandRequest request([this] { return command; }, lookup, starter, log);
  // Changed between building the request and running it. The arguments "changed", "after" and
  // "arming" prove that the function is called in Run and not in the constructor.
  command = {"backup", "changed after arming"};
  request.Run();
  ASSERT_EQ(starter.starts.size(), 1u);
  EXPECT_THAT(starter.starts[0].arguments, ElementsAre("changed", "after", "arming"));
}

TEST_F(CommandRequestTest, WhatCannotStartIsRefusedWithItsReasonAndStartsNothing) {
  const struct {
    UserCommand command;
    std::optional<std::string> system_refusal;
    std::string reason;
    // Tells the stage of the refusal: 0 when the request gives up before asking the starter, 1
    // when the starter was asked and the system said no.
    std::size_t starts;
  } rows[] = {
      {{"", ""}, std::nullopt, "no command is set", 0},
      {{"backup", "\"open"}, std::nullopt, "a quote in the command's arguments is not closed", 0},
      {{"/no/such", ""}, std::nullopt, "/no/such: not an executable file", 0},
      {{"backup", ""}, "Permission denied", "backup: Permission denied", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    command = row.command;
    // A new starter clears the count of the row before; its refusal is then set for this row.
    starter = FakeStarter();
    starter.refusal = row.system_refusal;
    log.lines.clear();
    const CommandRequest::Outcome outcome = Run();
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.reason, row.reason);
    EXPECT_EQ(starter.starts.size(), row.starts);
    EXPECT_THAT(log.lines, IsEmpty()) << "the refusal is told by the back-end";
  }
}

}  // namespace
}  // namespace kestrune
