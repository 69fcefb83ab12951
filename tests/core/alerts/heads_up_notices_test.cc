#include "core/alerts/heads_up_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_alerts.h"

namespace kestrune {
namespace {

DateTime At(int hour, int minute, int second = 0, int day = 15) {
  return EncodeDateTime(2026, 12, day, hour, minute, second);
}

constexpr const char* kBody = "请注意保存尚未保存的文件...";

class HeadsUpNoticesTest : public ::testing::Test {
 protected:
  FixedLocaleFormats locale_{"yyyy/M/d", "HH:mm:ss"};
  RecordingNotifier notifier_;
  // Built from the two members above, which therefore have to be declared first.
  HeadsUpNotices notices_{notifier_, locale_, UserTexts()};
};

TEST_F(HeadsUpNoticesTest, ShowsTheNoticeWithItsTextsAndWithdrawsItOnStop) {
  notices_.Armed(At(23, 30), "关机", kBody, 5, 15, At(23, 0));
  notices_.Tick(At(23, 24, 59));
  EXPECT_TRUE(notifier_.calls.empty());
  notices_.Tick(At(23, 25));
  ASSERT_EQ(notifier_.calls, (std::vector<std::string>{"show 将在 23:30 关机"}));
  EXPECT_EQ(notifier_.last.body, "请注意保存尚未保存的文件...");
  EXPECT_EQ(notifier_.last.postpone_label, "推迟15分钟");
  EXPECT_EQ(notifier_.last.cancel_label, "取消");
  EXPECT_EQ(notifier_.last.open_label, "显示");
  notices_.Disarmed();
  EXPECT_EQ(notifier_.calls.back(), "withdraw");
}

TEST_F(HeadsUpNoticesTest, PostponeWithdrawsAndNoticesTheNewTarget) {
  notices_.Armed(At(23, 30), "重启", kBody, 5, 10, At(23, 0));
  notices_.Tick(At(23, 25));
  notices_.Armed(At(23, 40), "重启", kBody, 5, 10, At(23, 25, 30));
  notices_.Tick(At(23, 35));
  EXPECT_EQ(notifier_.calls,
            (std::vector<std::string>{"show 将在 23:30 重启", "withdraw", "show 将在 23:40 重启"}));
}

TEST_F(HeadsUpNoticesTest, ATargetOnAnotherDayNamesItsDate) {
  notices_.Armed(At(0, 2, 0, 16), "休眠", kBody, 5, 10, At(23, 0));
  notices_.Tick(At(23, 57));
  EXPECT_EQ(notifier_.calls, (std::vector<std::string>{"show 将在 2026/12/16 00:02 休眠"}));
}

TEST_F(HeadsUpNoticesTest, AnActionWithoutANameGetsNoNoticeAndEndsAShownOne) {
  notices_.Armed(At(23, 30), "关机", kBody, 5, 10, At(23, 0));
  notices_.Tick(At(23, 25));
  notices_.Armed(At(23, 50), "", kBody, 5, 10, At(23, 26));
  notices_.Tick(At(23, 45));
  EXPECT_EQ(notifier_.calls, (std::vector<std::string>{"show 将在 23:30 关机", "withdraw"}));
}

}  // namespace
}  // namespace kestrune
