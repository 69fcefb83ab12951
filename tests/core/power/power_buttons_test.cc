/*
 * Presses the buttons for acting now and for turning the screen off, and checks which requests
 * reach the power fake. Each test writes its settings first, starts the program on fakes and then
 * clicks, since the stored action is read at the start. The power log shows what was asked of the
 * system, while the form shows whether the schedule and the look of the window were touched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

struct KindCase {
  // Stored under SD as it stands; values outside 1 to 8 are allowed and expected to give no
  // request.
  int action;
  std::vector<std::string> requests;
};

class PowerDispatchTest : public testing::TestWithParam<KindCase> {};

TEST_P(PowerDispatchTest, OneRequestPerPressAndActionIssuedInEveryCase) {
  const KindCase& c = GetParam();
  Harness h;
  h.PutIni("[Set]\nSD=" + std::to_string(c.action) + "\n");
  StartShown(h);
  // An unknown number such as 9 or -1 is kept as stored and not replaced by a default, so the
  // press really meets an unknown action.
  ASSERT_EQ(h.form->settings.action, ActionKind(c.action));

  Click(h, h.form->shut_down_now_button);

  // Holds for 0, 9 and -1 too: the press marks the action as issued even when no request goes out.
  EXPECT_TRUE(h.form->GetSchedule().ActionIssued());
  EXPECT_EQ(h.power.log, c.requests);
  EXPECT_TRUE(IdleLook(*h.form)) << "pressing while idle changes no look";
  EXPECT_TRUE(h.dialogs.log.empty());

  Click(h, h.form->shut_down_now_button);
  // The log doubles with the second press, and stays empty for the actions without a request.
  EXPECT_EQ(h.power.log.size(), 2 * c.requests.size()) << "no guard against a second press";
}

// Kind 4 is a forced shutdown (not a forced log-off); 5 is standby and 6
// hibernation, each as its name says.
INSTANTIATE_TEST_SUITE_P(Kinds, PowerDispatchTest,
                         testing::Values(KindCase{1, {"shutdown"}}, KindCase{2, {"logoff"}},
                                         KindCase{3, {"restart"}}, KindCase{4, {"force-shutdown"}},
                                         KindCase{5, {"suspend"}}, KindCase{6, {"hibernate"}},
                                         KindCase{7, {"lock"}}, KindCase{8, {"command"}},
                                         KindCase{0, {}}, KindCase{9, {}}, KindCase{-1, {}}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                           const int a = info.param.action;
                           // Test names may hold only letters, digits and underscores, so -1
                           // becomes "Minus1".
                           return a < 0 ? "Minus" + std::to_string(-a) : std::to_string(a);
                         });

TEST(PowerDispatchTest, ChosenKindIsTheOneThePressUses) {
  Harness h;
  StartShown(h);
  // The choice is made on the running form, without a settings file, so the press must follow the
  // button and not a value read at the start.
  h.form->Dispatch([&] { h.form->hibernate_button.UserClick(); });
  Click(h, h.form->shut_down_now_button);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"hibernate"});
}

TEST(PowerDispatchTest, CloseScreenAsksForLowPowerAndLeavesTheScheduleCounting) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);
  Click(h, h.form->start_button);
  h.form->OnTrayShow();

  Click(h, h.form->screen_off_button);

  EXPECT_EQ(h.power.log, std::vector<std::string>{"display-low-power"});
  EXPECT_FALSE(h.form->GetSchedule().ActionIssued());
  EXPECT_TRUE(Armed(*h.form));
  h.timers.Advance(1000);
  // After one second the caption shows 29 minutes and fifty-odd seconds. The text stops after the
  // 5 so that the last digit does not matter.
  EXPECT_THAT(h.form->countdown_label.Caption(), testing::StartsWith("距离关机还有0小时29分5"));
}

TEST(PowerDispatchTest, WithoutAWayToTheScreenItsButtonSaysWhyAndFollowsTheSession) {
  Harness h;
  // The reason goes to the power fake in English, while the hint below is the window's own text in
  // its language.
  h.power.screen_off = {false, "no display service or X server in this session"};
  StartShown(h);
  EXPECT_FALSE(h.form->screen_off_button.Enabled());
  EXPECT_EQ(h.form->screen_off_button.Hint(), "此会话中无法关闭屏幕");
  // The button is disabled, so the click must not reach the power requests.
  Click(h, h.form->screen_off_button);
  EXPECT_TRUE(h.power.log.empty());

  // A display service that came up while the window was in the tray.
  h.power.screen_off = {};
  // Going to the tray and back makes the form ask again. The button's state changes on that
  // return, with no restart needed.
  h.form->tray.MinimizeToTray();
  h.form->OnTrayShow();
  EXPECT_TRUE(h.form->screen_off_button.Enabled());
  EXPECT_EQ(h.form->screen_off_button.Hint(), "");
  Click(h, h.form->screen_off_button);
  EXPECT_EQ(h.power.log, std::vector<std::string>{"display-low-power"});
}

}  // namespace
}  // namespace kestrune
