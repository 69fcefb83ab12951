/*
 * Checks the warning window's line about programs that hold up the pending action. A fake source
 * keeps each question open until the test calls AnswerAll, which makes it possible to look at the
 * line before an answer, after it, and when the answer comes too late. The source is handed over
 * before arming, so the first question falls in the opening of the warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"

namespace kestrune {
namespace {

using namespace scenario;

// Armed at 10:00:00.250 for 10:01:00 with the warning on; the warning window
// asks `source` who blocks the action.
void ArmWatched(Harness& h, PendingBlockerSource& source, int action) {
  h.PutIni("[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=2026/12/15\nSJ=10:01:00\nSD=" + std::to_string(action) +
           "\n");
  StartShown(h);
  h.warn->WatchBlockers(source);
  Click(h, h.form->start_button);
}

void RunUntilWarning(Harness& h) {
  for (int tick = 0; tick < 120 && !h.warn->window.Visible(); ++tick) h.timers.Advance(1000);
  ASSERT_TRUE(h.warn->window.Visible());
}

const std::vector<Blocker> kTwo = {{"Firefox", "正在下载"}, {"apt", "upgrading"}};

// The scope asked for follows from the action: 2 asks about logging off, 5 and 6 about sleep, the
// rest about shutdown. Action 4 asks the same as 1 and 3, but its line ends with a remark.
TEST(WarningBlockersTest, TheLineNamesWhoHoldsUpTheArmedKind) {
  const struct {
    int action;
    BlockerScope scope;
    std::string line;
  } rows[] = {
      {1, BlockerScope::kShutdown, "Firefox: 正在下载; apt: upgrading"},
      {2, BlockerScope::kLogOff, "Firefox: 正在下载; apt: upgrading"},
      {3, BlockerScope::kShutdown, "Firefox: 正在下载; apt: upgrading"},
      {4, BlockerScope::kShutdown, "Firefox: 正在下载; apt: upgrading (将被强制关闭)"},
      {5, BlockerScope::kSleep, "Firefox: 正在下载; apt: upgrading"},
      {6, BlockerScope::kSleep, "Firefox: 正在下载; apt: upgrading"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "action " << row.action);
    Harness h;
    PendingBlockerSource source;
    source.blockers = kTwo;
    ArmWatched(h, source, row.action);
    EXPECT_TRUE(source.scopes.empty()) << "nobody is asked before the warning";
    RunUntilWarning(h);

    ASSERT_EQ(source.scopes.size(), 1u);
    EXPECT_EQ(source.scopes[0], row.scope);
    EXPECT_EQ(h.warn->blocking_label.Caption(), "");
    source.AnswerAll();
    EXPECT_EQ(h.warn->blocking_label.Caption(), row.line);
  }
}

// Asked again each second, never twice at once; a count that ends drops a
// late answer, and the next count starts with an empty line.
TEST(WarningBlockersTest, RefreshedEachSecondWhileCountingAndEmptyAfterwards) {
  Harness h;
  PendingBlockerSource source;
  source.blockers = kTwo;
  ArmWatched(h, source, 1);
  RunUntilWarning(h);
  // Three ticks on top of the opening's question could have made four; the open one holds the
  // others back.
  h.timers.Advance(3000);
  EXPECT_EQ(source.pending.size(), 1u) << "an unanswered question is not asked again";
  source.AnswerAll();
  h.timers.Advance(1000);
  EXPECT_EQ(source.pending.size(), 1u);
  // Cleared before answering, since the fake answers with the list as it is at that moment.
  source.blockers.clear();
  source.AnswerAll();
  EXPECT_EQ(h.warn->blocking_label.Caption(), "") << "nobody left: the line empties";

  source.blockers = kTwo;
  h.timers.Advance(1000);
  h.form->Dispatch([&h] { h.warn->postpone_button.UserClick(); });
  source.AnswerAll();
  EXPECT_EQ(h.warn->blocking_label.Caption(), "") << "a late answer stays out";
  // Runs from about 10:00:35 to 10:02:35, past the old target but well short of the next warning
  // near 10:10:30.
  h.timers.Advance(120'000);
  EXPECT_TRUE(source.pending.empty()) << "no questions while nothing counts";
}

}  // namespace
}  // namespace kestrune
