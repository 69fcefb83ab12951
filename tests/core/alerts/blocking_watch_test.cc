/*
 * Drives the watch that asks a source for blockers and passes a line on to a callback. The
 * fixture's source only stores each question, so a test decides when, whether and how often an
 * answer arrives. Start asks the first question, Tick asks again once the last one is answered,
 * and the lines collected in the fixture show what got through.
 */
#include "core/alerts/blocking_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Keeps the questions; the test answers them when it likes.
class HeldSource : public BlockerSource {
 public:
  void Query(BlockerScope scope, Answer answer) override {
    scopes.push_back(scope);
    answers.push_back(std::move(answer));
  }
  std::vector<BlockerScope> scopes;
  std::vector<Answer> answers;
};

class BlockingWatchTest : public ::testing::Test {
 protected:
  HeldSource source_;
  std::vector<std::string> lines_;
  // Declared last, so it is destroyed before the source and the lines its callback appends to.
  std::unique_ptr<BlockingWatch> watch_ = std::make_unique<BlockingWatch>(
      source_, [this](const std::string& line) { lines_.push_back(line); }, UserTexts());
};

TEST_F(BlockingWatchTest, OneQuestionAtATimeAndTheLineOnlyWhenItChanges) {
  watch_->Start(ActionKind{4});
  watch_->Tick();
  watch_->Tick();
  ASSERT_EQ(source_.answers.size(), 1u) << "no second question while one is open";
  EXPECT_EQ(source_.scopes[0], BlockerScope::kShutdown);
  source_.answers[0]({{"Firefox", "下载中"}});
  watch_->Tick();
  ASSERT_EQ(source_.answers.size(), 2u);
  source_.answers[1]({{"Firefox", "下载中"}});
  watch_->Tick();
  source_.answers[2]({});
  // The second answer repeats the first, so it adds no line; the empty third one clears the text.
  EXPECT_EQ(lines_, (std::vector<std::string>{"", "Firefox: 下载中 (将被强制关闭)", ""}));
}

TEST_F(BlockingWatchTest, AnswersAfterTheCountEndedAreDropped) {
  watch_->Start(ActionKind{5});
  watch_->Stop();
  source_.answers[0]({{"late", "answer"}});
  watch_->Start(ActionKind{1});
  // Answer 0 belongs to the count that was stopped. A new count is running by now, so a check for
  // a running count alone would let it through.
  source_.answers[0]({{"older", "count"}});
  source_.answers[1]({{"Backup", "Copying"}});
  watch_.reset();
  watch_ = std::make_unique<BlockingWatch>(
      source_, [](const std::string&) {}, UserTexts());
  EXPECT_EQ(source_.scopes[0], BlockerScope::kSleep);
  EXPECT_EQ(lines_, (std::vector<std::string>{"", "", "Backup: Copying"}));
}

TEST_F(BlockingWatchTest, AnAnswerAfterTheWatchIsGoneIsHarmless) {
  watch_->Start(ActionKind{1});
  watch_.reset();
  // The source still holds the callback after its watch is destroyed, so calling it must not reach
  // the dead object.
  source_.answers[0]({{"late", "answer"}});
  EXPECT_EQ(lines_, (std::vector<std::string>{""}));
}

TEST_F(BlockingWatchTest, ActionsWithoutLocksAskNothing) {
  watch_->Start(ActionKind{0});
  watch_->Tick();
  EXPECT_TRUE(source_.answers.empty());
  EXPECT_EQ(lines_, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace kestrune
