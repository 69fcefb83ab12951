/*
 * Drives the main form through activations, tray events, quitting and links on a harness of fakes,
 * then reads the flags and logs those fakes kept. Settings and arguments go in before StartShown,
 * because the form takes them over while starting; Activate or a tray event follows. Depending on
 * these, an activation arms the plan, sends the window to the tray, or leaves it on screen. Later
 * tests cover the tray menu, nested restores, the byte limit of the hint and the question before
 * quitting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

int CountOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(ActivationTest, AutoStartWithoutRepeatGoesToTheTrayOnceUnarmed) {
  Harness h;
  // Upper case here, lower case in the next test: the argument counts either way.
  h.arguments = {"AU"};
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);
  ASSERT_TRUE(h.form->AutoStarted());

  Activate(h);

  EXPECT_TRUE(h.app.minimized);
  EXPECT_FALSE(h.app.taskbar_button);
  EXPECT_FALSE(h.form->AutoStarted());
  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_EQ(h.form->tray.HintLines(), std::vector<std::string>{"NivoKestrune V3.2(定时关机)"});

  h.form->OnTrayShow();
  Activate(h);
  EXPECT_FALSE(h.app.minimized) << "only the first activation sends it away";
  EXPECT_EQ(CountOf(h.app.log, "minimize"), 1);
}

TEST(ActivationTest, AutoStartWithRepeatGoesToTheTrayThenArms) {
  Harness h;
  h.arguments = {"au"};
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=30\n");
  StartShown(h);

  Activate(h);

  EXPECT_TRUE(Armed(*h.form));
  // The countdown runs from the clock's start with its fraction kept: 10:00:00.250 plus FZ=30
  // minutes is 10:30:00.250.
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 10, 30, 0, 250));
  EXPECT_FALSE(h.form->AutoStarted());
  // The auto start and the arming each send the window to the tray when they come alone; together
  // they must do it once.
  EXPECT_EQ(CountOf(h.app.log, "minimize"), 1);
}

TEST(ActivationTest, RepeatWithoutAutoStartArmsAtTheFirstActivation) {
  Harness h;
  h.PutIni("[CB]\nRBFS=1\nCBCF=1\n[Set]\nSJ=22:00:00\n");
  StartShown(h);

  Activate(h);

  EXPECT_TRUE(Armed(*h.form));
  // With RBFS=1 the target is the time of day in SJ, so it falls on the full second instead of
  // carrying the clock's 250 ms.
  EXPECT_EQ(Ms(h.form->GetSchedule().Target()), At(15, 22, 0, 0));
  EXPECT_TRUE(h.app.minimized);
}

TEST(ActivationTest, RepeatRefusedLeavesTheWindowOnScreen) {
  Harness h;
  // AutoRun=1 belongs to the case: the next test arms a countdown of one minute with repeat on,
  // but without that key.
  h.PutIni("[CB]\nAutoRun=1\nRBFS=0\nCBCF=1\n[Set]\nFZ=3\n");
  StartShown(h);

  Activate(h);

  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{kTooShort});
  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_FALSE(h.app.minimized);
}

TEST(ActivationTest, AfterCancelNothingHappensUntilTheNextArming) {
  Harness h;
  h.arguments = {"au"};
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\nWarn=1\n[Set]\nFZ=1\n");
  StartShown(h);
  Activate(h);
  // FZ=1 puts the target 60 s after the arming and the warning comes half a minute before it, so
  // 30 s bring it up.
  h.timers.Advance(30'000);
  ASSERT_TRUE(h.warn->window.Visible());
  h.form->Dispatch([&] { h.warn->cancel_button.UserClick(); });
  ASSERT_TRUE(h.form->GetSchedule().WarningCancelled());
  // A copy taken after the cancel, so that the comparison below leaves out the minimizing done by
  // the first arming.
  const auto app_log = h.app.log;

  // With CBCF=1 an activation of an idle form would arm; the cancelled warning is what holds it
  // back here.
  Activate(h);
  h.form->OnTrayShow();
  Activate(h);

  EXPECT_TRUE(IdleLook(*h.form));
  EXPECT_EQ(CountOf(h.app.log, "minimize"), CountOf(app_log, "minimize"));

  Click(h, h.form->start_button);  // the user arms again: activations count again
  EXPECT_FALSE(h.form->GetSchedule().WarningCancelled());
  // Stopping by hand does not count as cancelling the warning, so the next activation arms from
  // the repeat setting.
  Click(h, h.form->stop_button);
  h.form->OnTrayShow();
  Activate(h);
  EXPECT_TRUE(Armed(*h.form));
}

TEST(ActivationTest, RestoreFromTheTrayDoesNotArmAgain) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=30\n");
  StartShown(h);
  Activate(h);
  Click(h, h.form->stop_button);

  h.form->OnTrayShow();

  EXPECT_TRUE(IdleLook(*h.form)) << "a restore shows the window and raises no activation";
  EXPECT_TRUE(h.form->window.Visible());
}

TEST(TrayTest, RestoreShowsTheMainWindowEvenWhenTheWarningHidIt) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\nWarn=1\n[Set]\nFZ=1\n");
  StartShown(h);
  Click(h, h.form->start_button);
  h.timers.Advance(30'000);
  ASSERT_FALSE(h.form->window.Visible());

  h.form->OnTrayShow();

  EXPECT_FALSE(h.app.minimized);
  EXPECT_TRUE(h.app.taskbar_button);
  EXPECT_EQ(CountOf(h.app.log, "front"), 1);
  EXPECT_TRUE(h.form->window.Visible());
  // Bringing back the main window must not dismiss the warning, whose countdown is still running.
  EXPECT_TRUE(h.warn->window.Visible());
}

TEST(TrayTest, RestoreIsIgnoredWhileTheMenuIsOpen) {
  Harness h;
  StartShown(h);
  h.form->tray.MinimizeToTray();
  h.form->window.Hide();

  h.form->tray.MenuOpened();
  // Goes to the tray directly, as a click on its icon would, while OnTrayShow below takes the
  // form's route.
  h.form->tray.RestoreFromTray();
  EXPECT_TRUE(h.app.minimized);
  EXPECT_FALSE(h.form->window.Visible());

  h.form->tray.MenuClosed();
  h.form->OnTrayShow();
  EXPECT_FALSE(h.app.minimized);
  EXPECT_TRUE(h.form->window.Visible());
}

TEST(TrayTest, TheMenuOffersShowAndExitInTheProgramsLanguage) {
  Harness h;
  StartShown(h);
  std::vector<std::string> lines;
  // A separator is an item without a command and becomes "-" here, which is why Exit is looked up
  // at index 2.
  for (const TrayMenuItem& item : h.form->tray.MenuItems())
    lines.push_back(item.command ? item.caption : "-");
  EXPECT_EQ(lines, (std::vector<std::string>{"显示(&S)", "-", "退出(&E)"}));
  EXPECT_EQ(h.form->tray.MenuItems()[0].command, TrayCommand::kShow);
  EXPECT_EQ(h.form->tray.MenuItems()[2].command, TrayCommand::kExit);
}

// Toolkits tell the choice and the closing in either order; the command runs
// at the second of them, so Show is never taken for a restore while the menu
// is open.
TEST(TrayTest, AChosenCommandRunsOnceTheMenuHasClosed) {
  for (const bool chosen_first : {true, false}) {
    SCOPED_TRACE(chosen_first ? "chosen, then closed" : "closed, then chosen");
    Harness h;
    StartShown(h);
    h.form->tray.MinimizeToTray();
    h.form->window.Hide();

    h.form->tray.MenuOpened();
    if (chosen_first) {
      h.form->tray.MenuItemChosen(TrayCommand::kShow);
      EXPECT_FALSE(h.form->window.Visible()) << "not while the menu is open";
      h.form->tray.MenuClosed();
    } else {
      h.form->tray.MenuClosed();
      h.form->tray.MenuItemChosen(TrayCommand::kShow);
    }
    EXPECT_FALSE(h.app.minimized);
    EXPECT_TRUE(h.form->window.Visible());

    // A second opening shows that the choice was used up: a command left over from the first would
    // restore again and make the count 2.
    h.form->tray.MinimizeToTray();
    h.form->tray.MenuOpened();
    h.form->tray.MenuClosed();
    EXPECT_TRUE(h.app.minimized) << "a menu closed without a choice runs nothing";
    EXPECT_EQ(CountOf(h.app.log, "restore"), 1);
  }
}

TEST(TrayTest, ExitFromTheMenuAsksAndAFailingCommandIsShown) {
  Harness h;
  StartShown(h);
  h.dialogs.answers.push_back(false);
  h.form->tray.MenuItemChosen(TrayCommand::kExit);  // a menu no one reported open
  EXPECT_EQ(h.dialogs.log, std::vector<std::string>{"question: 您确认要退出定时关机软件"});
  EXPECT_FALSE(h.app.terminated);

  // Show ends in OnRestore, so what it throws must turn into a dialog and not leave
  // MenuItemChosen. The exit question is still entry 0 of the log, hence entry 1 below.
  h.form->tray.OnRestore = [] { throw std::runtime_error("no window"); };
  h.form->tray.MinimizeToTray();
  h.form->tray.MenuItemChosen(TrayCommand::kShow);
  ASSERT_EQ(h.dialogs.log.size(), 2u);
  EXPECT_THAT(h.dialogs.log[1], testing::HasSubstr("no window"));
}

TEST(TrayTest, RestoreNotificationDuringARestoreStartsNoSecondOne) {
  Harness h;
  StartShown(h);
  h.form->tray.MinimizeToTray();
  // Stands for a system that reports the restore while the program is still carrying it out.
  h.app.on_restore = [&] { h.form->tray.ApplicationRestored(); };
  int restores = 0;
  // Counts the calls and still passes them to the form, so that the replaced handler changes
  // nothing else in the restore.
  h.form->tray.OnRestore = [&] {
    ++restores;
    h.form->OnRestoredFromTray();
  };

  h.form->OnTrayShow();

  EXPECT_EQ(restores, 1);
  EXPECT_EQ(CountOf(h.app.log, "restore"), 1);
  EXPECT_EQ(CountOf(h.app.log, "front"), 1);
  // The mark must be gone once the restore ends, or the next one would pass for a nested call and
  // be ignored.
  EXPECT_FALSE(h.form->tray.Restoring());

  // Also a notification routed straight back into the restore is ignored.
  h.form->tray.MinimizeToTray();
  h.app.on_restore = [&] { h.form->tray.RestoreFromTray(); };
  h.form->OnTrayShow();
  EXPECT_EQ(restores, 2);
  EXPECT_EQ(CountOf(h.app.log, "front"), 2);

  h.form->tray.MinimizeToTray();
  // Without the hook the notification comes from outside a restore, so this time it has to start
  // one.
  h.app.on_restore = nullptr;
  h.app.minimized = false;  // restored from the taskbar button
  h.form->tray.ApplicationRestored();
  EXPECT_EQ(restores, 3) << "every route ends in OnRestoreApp";
}

TEST(TrayTest, WithoutATrayTheTaskbarButtonStays) {
  Harness h;
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\n");
  StartShown(h);
  h.form->tray.SetAvailable(false);

  // Arming minimizes as usual, but with no tray icon the taskbar button is the user's way back to
  // the window, so it must stay.
  Click(h, h.form->start_button);
  EXPECT_TRUE(h.app.minimized);
  EXPECT_TRUE(h.app.taskbar_button);

  h.app.minimized = false;  // the user clicked the taskbar button
  h.form->tray.ApplicationRestored();
  EXPECT_TRUE(h.app.taskbar_button);
  EXPECT_TRUE(h.form->window.Visible());
}

using Lines = std::vector<std::string>;

struct CutCase {
  const char* name;
  Lines lines;
  Lines shown;
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class TrayHintCutTest : public testing::TestWithParam<CutCase> {};

// Each line break counts as one byte, as in the tray's own text.
TEST_P(TrayHintCutTest, KeepsAtMost127BytesAndWholeCharacters) {
  Harness h;
  StartShown(h);
  h.form->tray.SetHintLines(GetParam().lines);
  const Lines shown = h.form->tray.ShownHintLines();
  EXPECT_EQ(shown, GetParam().shown);
  std::size_t bytes = 0;
  // The last line is counted with a break too, which makes the sum one more than the text: 127
  // bytes give the 128 allowed below.
  for (const std::string& line : shown) bytes += line.size() + 1;
  EXPECT_LE(bytes, 128u);
}

// A character that does not fit is dropped whole. "ab" and 42 three-byte characters make 128
// bytes, so one goes and 125 remain. After 100 letters and a break, eight such characters reach
// 125 and a ninth would reach 128. With 126 letters the break takes the last byte and leaves an
// empty second line; with 127 there is no room for the break and the second line is gone.
INSTANTIATE_TEST_SUITE_P(
    Hints, TrayHintCutTest,
    testing::Values(
        CutCase{"Ascii127", {Repeat("a", 127)}, {Repeat("a", 127)}},
        CutCase{"Ascii128", {Repeat("a", 128)}, {Repeat("a", 127)}},
        CutCase{"ThreeByteEndsOnTheLimit", {"a" + Repeat("中", 42)}, {"a" + Repeat("中", 42)}},
        CutCase{"ThreeByteAcrossTheLimit", {"ab" + Repeat("中", 42)}, {"ab" + Repeat("中", 41)}},
        CutCase{"FourByteAcrossTheLimit", {"ab" + Repeat("😀", 32)}, {"ab" + Repeat("😀", 31)}},
        CutCase{"CountdownLine",
                {kTrayTitle, "距离关机还有166小时39分59秒"},
                {kTrayTitle, "距离关机还有166小时39分59秒"}},
        CutCase{"SecondLineAcrossTheLimit",
                {Repeat("a", 100), Repeat("中", 10)},
                {Repeat("a", 100), Repeat("中", 8)}},
        CutCase{"OnlyTheBreakFits", {Repeat("a", 126), "b"}, {Repeat("a", 126), ""}},
        CutCase{"NotEvenTheBreakFits", {Repeat("a", 127), "b"}, {Repeat("a", 127)}}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  bool action_issued;
  bool answer;
  bool asks;
  bool closes;
};

class CloseQueryTest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseQueryTest, AsksUnlessAnActionWasIssued) {
  const CloseCase& c = GetParam();
  Harness h;
  // SD=5 is an action the machine returns from, so the program can still be asked to quit after it
  // was issued.
  h.PutIni("[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=5\n");
  StartShown(h);
  Click(h, h.form->start_button);
  if (c.action_issued)
    Click(h, h.form->shut_down_now_button);  // a standby the machine came back from
  // One answer is queued for each way of quitting. In the case after an action nothing asks, and
  // the queued No shows that closing does not depend on it.
  h.dialogs.answers.push_back(c.answer);

  // Starts as true, so the No case proves that CloseQuery itself sets it to false.
  bool can_close = true;
  h.form->CloseQuery(can_close);
  EXPECT_EQ(can_close, c.closes);
  EXPECT_EQ(h.dialogs.log.empty(), !c.asks);
  if (c.asks) {
    EXPECT_EQ(h.dialogs.log[0], "question: 您确认要退出定时关机软件");
  }
  EXPECT_FALSE(h.app.terminated) << "the query alone ends nothing";

  h.dialogs.answers.push_back(c.answer);
  h.form->OnTrayExit();
  EXPECT_EQ(h.app.terminated, c.closes);
  if (!c.closes) {
    h.timers.Advance(1000);
    EXPECT_TRUE(Armed(*h.form)) << "No keeps the countdown running";
    // One second into the 30 minutes leaves 29 minutes 59; the prefix stops before the last digit.
    EXPECT_THAT(h.form->countdown_label.Caption(), testing::StartsWith("距离挂起还有0小时29分5"));
  }
  EXPECT_EQ(h.power.log.size(), c.action_issued ? 1u : 0u) << "quitting requests nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQueryTest,
    testing::Values(CloseCase{"Yes", false, true, true, true},
                    CloseCase{"No", false, false, true, false},
                    CloseCase{"AfterAnActionNoQuestion", true, false, false, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(ShellTest, UpdateAndHomepageOpenTheirAddresses) {
  Harness h;
  StartShown(h);
  Click(h, h.form->update_button);
  h.form->OnHomePane();
  // Adds no entry: the list below holds the two addresses opened before it, in the order of the
  // calls.
  h.form->OnHelpPane();
  EXPECT_EQ(h.shell.opened, (std::vector<std::string>{h.form->update_url, h.form->home_url}));
}

}  // namespace
}  // namespace kestrune
