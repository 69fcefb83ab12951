#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/action_table.h"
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

// The radios show what the computer offers before anything is armed: the
// chosen hibernation stays chosen, disabled, and Start still says why not.
TEST(ActionAvailabilityTest, RadiosOfWhatTheComputerLacksAreDisabledWithWhy) {
  Harness h;
  h.capabilities.answers[ActionKind::kSuspend] = Availability::kUnavailable;
  h.capabilities.answers[ActionKind::kHibernate] = Availability::kUnavailable;
  h.capabilities.answers[ActionKind::kShutDown] = Availability::kAfterPassword;
  StartHibernatePlan(h, Availability::kUnavailable);
  h.form->ShowActionAvailability();

  const struct {
    ActionKind kind;
    bool enabled;
    const char* hint;
  } rows[] = {
      {ActionKind::kShutDown, true, ""},  // a password at the moment is no refusal
      {ActionKind::kLogOff, true, ""},
      {ActionKind::kSuspend, false, "此计算机没有待机功能,到时只会休眠或什么也不做。"},
      {ActionKind::kHibernate, false, "此计算机已关闭休眠功能,到时什么也不会做。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(FindAction(row.kind)->command_name);
    const RadioButton& button = *h.form->ActionButton(row.kind);
    EXPECT_EQ(button.Enabled(), row.enabled);
    EXPECT_EQ(button.Hint(), row.hint);
  }
  EXPECT_TRUE(h.form->ActionButton(ActionKind::kHibernate)->Checked());
  Click(h, h.form->start_button);
  EXPECT_FALSE(Armed(*h.form));

  // Hibernation turned back on: asked again, the radio comes back.
  h.capabilities.answers[ActionKind::kHibernate] = Availability::kAvailable;
  h.form->ShowActionAvailability();
  EXPECT_TRUE(h.form->ActionButton(ActionKind::kHibernate)->Enabled());
  EXPECT_EQ(h.form->ActionButton(ActionKind::kHibernate)->Hint(), "");
  // A disabled radio cannot be picked.
  h.form->Dispatch([&h] { h.form->ActionButton(ActionKind::kSuspend)->UserClick(); });
  EXPECT_TRUE(h.form->ActionButton(ActionKind::kHibernate)->Checked());
}

}  // namespace
}  // namespace kestrune
