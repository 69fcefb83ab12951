#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Hibernate in 30 minutes, on a computer whose hibernation is as given.
void StartHibernatePlan(Harness& h, Availability hibernation) {
  h.capabilities.answers[ActionKind::kHibernate] = hibernation;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=6\n");
  StartShown(h);
  h.dialogs.log.clear();
  h.capabilities.asked.clear();
}

TEST(ArmingCapabilitiesTest, AnActionTheComputerLacksIsRefusedWithWhy) {
  Harness h;
  StartHibernatePlan(h, Availability::kUnavailable);

  Click(h, h.form->start_button);

  EXPECT_FALSE(Armed(*h.form));
  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_EQ(h.capabilities.asked, std::vector<ActionKind>{ActionKind::kHibernate});
  EXPECT_EQ(h.dialogs.log,
            std::vector<std::string>{
                "message: 此计算机已关闭休眠功能,到时什么也不会做,定时任务未启动。"});
}

TEST(ArmingCapabilitiesTest, OneNeedingAPasswordArmsAndSaysSo) {
  Harness h;
  StartHibernatePlan(h, Availability::kAfterPassword);

  Click(h, h.form->start_button);

  EXPECT_TRUE(Armed(*h.form));
  EXPECT_EQ(h.dialogs.log,
            std::vector<std::string>{
                "message: 定时任务已启动。到时系统会要求输入密码,无人输入则不会执行。"});
}

TEST(ArmingCapabilitiesTest, AnotherActionIsAskedAboutItselfAndArmsSilently) {
  Harness h;
  StartHibernatePlan(h, Availability::kUnavailable);
  PlanChange suspend;
  suspend.action = ActionKind::kSuspend;
  h.form->ChangePlan(suspend);

  Click(h, h.form->start_button);

  EXPECT_TRUE(Armed(*h.form));
  EXPECT_EQ(h.capabilities.asked, std::vector<ActionKind>{ActionKind::kSuspend});
  EXPECT_TRUE(h.dialogs.log.empty());
}

}  // namespace
}  // namespace kestrune
