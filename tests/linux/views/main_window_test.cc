#include "linux/views/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>

#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

class QtMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Start();
    // The user reaches controls only while their window is shown.
    f_.form->Window.Show();
  }

  void ForEachControl(const Control& parent, const std::function<void(const Control&)>& visit) {
    for (const Control* child : parent.Children()) {
      visit(*child);
      ForEachControl(*child, visit);
    }
  }

  QtFormFixture f_;
};

TEST_F(QtMainWindowTest, EveryControlIsAWidgetAtItsPlace) {
  const TFormKestrune& form = *f_.form;
  ForEachControl(form.Window, [this, &form](const Control& control) {
    QWidget* widget = f_.window->Widgets().WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    const Bounds& b = control.GetBounds();
    EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height)) << control.Name();
    EXPECT_EQ(widget->isHidden(), !control.Visible()) << control.Name();
    EXPECT_EQ(widget->parentWidget(), control.Parent() == &form.Window
                                          ? f_.window.get()
                                          : f_.window->Widgets().WidgetOf(*control.Parent()))
        << control.Name();
  });
  EXPECT_EQ(f_.Widget<QCheckBox>(form.CBAutoRun)->text(), QString::fromUtf8("开机自动运行"));
  EXPECT_EQ(f_.Widget<QRadioButton>(form.RBDormancy)->text(), QString::fromUtf8("休眠"));
  EXPECT_EQ(f_.Widget<QGroupBox>(form.GBOption)->title(), QString::fromUtf8("设置关机方式"));
  EXPECT_EQ(f_.Widget<QPushButton>(form.BTNAtOnce)->text(), QString::fromUtf8("立即关机"));
  EXPECT_EQ(f_.Widget<QLabel>(form.RzStatusPane1)->text(), QString::fromUtf8("无定时任务"));
  EXPECT_EQ(f_.window->size(), QSize(486, 302));
}

TEST_F(QtMainWindowTest, TheWindowLooksAsLaidOut) {
  EXPECT_EQ(f_.window->windowTitle(), QString::fromUtf8("NivoKestrune V3.2(定时关机)"));
  const Qt::WindowFlags flags = f_.window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(f_.window->minimumSize(), f_.window->maximumSize()) << "not resizable";
  // Keyboard order as laid out: the focus chain, each editor's inner widgets
  // counted as the editor.
  const std::vector<Control*> order = f_.form->TabOrder();
  std::vector<QWidget*> expected;
  for (Control* control : order) expected.push_back(f_.window->Widgets().WidgetOf(*control));
  std::vector<QWidget*> chain;
  QWidget* w = expected.front();
  for (int steps = 0; steps < 500 && chain.size() < expected.size();
       ++steps, w = w->nextInFocusChain()) {
    for (QWidget* owner : expected) {
      if ((owner == w || owner->isAncestorOf(w)) && (chain.empty() || chain.back() != owner)) {
        chain.push_back(owner);
      }
    }
  }
  EXPECT_EQ(chain, expected);
}

struct ModeLook {
  const char* name;
  bool countdown;
  bool repeat;
  bool date_shown;     // Label2, DateTimePicker1
  bool time_shown;     // Label3, DateTimePicker2
  bool minutes_shown;  // RZFenZhong, Label4
};

void PrintTo(const ModeLook& look, std::ostream* out) {
  *out << look.name;
}

class TimingModeLookTest : public QtMainWindowTest,
                           public ::testing::WithParamInterface<ModeLook> {};

TEST_P(TimingModeLookTest, ClicksGiveTheModesLookAndAreSaved) {
  const ModeLook& look = GetParam();
  TFormKestrune& form = *f_.form;
  if (look.countdown) f_.Widget<QRadioButton>(form.RBDe)->click();
  if (look.repeat) f_.Widget<QCheckBox>(form.CBRepeat)->click();

  EXPECT_EQ(form.settings.date_mode, !look.countdown);
  EXPECT_EQ(form.settings.repeat_daily, look.repeat);
  EXPECT_EQ(f_.Widget<QRadioButton>(form.RBDateTime)->isChecked(), !look.countdown);
  EXPECT_EQ(f_.Widget<QRadioButton>(form.RBDe)->isChecked(), look.countdown);
  const struct {
    const Control& control;
    bool shown;
  } widgets[] = {
      {form.Label2, look.date_shown},        {form.DateTimePicker1, look.date_shown},
      {form.Label3, look.time_shown},        {form.DateTimePicker2, look.time_shown},
      {form.RZFenZhong, look.minutes_shown}, {form.Label4, look.minutes_shown},
  };
  for (const auto& w : widgets) {
    EXPECT_EQ(f_.window->Widgets().WidgetOf(w.control)->isVisible(), w.shown) << w.control.Name();
  }
  const std::string ini = f_.Ini();
  EXPECT_EQ(ini.find("RBFS=0") != std::string::npos, look.countdown) << ini;
  EXPECT_EQ(ini.find("CBCF=1") != std::string::npos, look.repeat) << ini;
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TimingModeLookTest,
    ::testing::Values(ModeLook{"Date", false, false, true, true, false},
                      ModeLook{"DateRepeated", false, true, false, true, false},
                      ModeLook{"Countdown", true, false, false, false, true},
                      ModeLook{"CountdownRepeated", true, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtMainWindowTest, BackToDateModeAndRepeatOff) {
  TFormKestrune& form = *f_.form;
  f_.Widget<QCheckBox>(form.CBRepeat)->click();
  f_.Widget<QRadioButton>(form.RBDe)->click();
  f_.Widget<QRadioButton>(form.RBDateTime)->click();
  EXPECT_FALSE(f_.Widget<QDateEdit>(form.DateTimePicker1)->isVisible()) << "repeat still on";
  EXPECT_TRUE(f_.Widget<QTimeEdit>(form.DateTimePicker2)->isVisible());
  EXPECT_FALSE(f_.Widget<QLineEdit>(form.RZFenZhong)->isVisible());
  f_.Widget<QCheckBox>(form.CBRepeat)->click();
  EXPECT_TRUE(f_.Widget<QDateEdit>(form.DateTimePicker1)->isVisible());
  EXPECT_NE(f_.Ini().find("RBFS=1"), std::string::npos) << f_.Ini();
  EXPECT_NE(f_.Ini().find("CBCF=0"), std::string::npos) << f_.Ini();
}

TEST_F(QtMainWindowTest, ClickingTheCheckedRadioButtonChangesNothing) {
  const int writes = f_.files.write_attempts();
  auto* radio = f_.Widget<QRadioButton>(f_.form->RBShutdown);
  radio->click();
  EXPECT_TRUE(radio->isChecked()) << "the widget must not uncheck itself";
  EXPECT_TRUE(f_.form->RBShutdown.Checked());
  EXPECT_EQ(f_.files.write_attempts(), writes);
}

TEST_F(QtMainWindowTest, CheckBoxesAndActionsReachTheirHandlers) {
  f_.Widget<QCheckBox>(f_.form->CBWarn)->click();
  EXPECT_TRUE(f_.form->settings.warn);
  f_.Widget<QRadioButton>(f_.form->RBStandby)->click();
  EXPECT_EQ(f_.form->settings.action, ActionKind::kSuspend);
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->RBShutdown)->isChecked());
  EXPECT_NE(f_.Ini().find("SD=5"), std::string::npos) << f_.Ini();

  f_.Widget<QPushButton>(f_.form->BTNAtOnce)->click();
  EXPECT_EQ(f_.power.log, std::vector<std::string>{"suspend"});
  f_.Widget<QPushButton>(f_.form->BTNUpdate)->click();
  EXPECT_EQ(f_.shell.opened, std::vector<std::string>{f_.form->UpdateURL});
}

TEST_F(QtMainWindowTest, ChangesMadeByTheProgramShowOnScreen) {
  f_.form->CBRepeat.SetChecked(true);
  EXPECT_TRUE(f_.Widget<QCheckBox>(f_.form->CBRepeat)->isChecked());
  EXPECT_TRUE(f_.Widget<QDateEdit>(f_.form->DateTimePicker1)->isHidden());
  f_.form->LabInfo.SetCaption("距离 ...");
  EXPECT_EQ(f_.Widget<QLabel>(f_.form->LabInfo)->text(), QString::fromUtf8("距离 ..."));
  f_.form->GBSet.SetEnabled(false);
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->RBDe)->isEnabled());
  // A disabled control refuses the user, also when its widget is clicked anyway.
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  EXPECT_FALSE(f_.form->RBDe.Checked());
}

TEST_F(QtMainWindowTest, MinutesEditorTypingAndLeaving) {
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  auto* editor = f_.Widget<QLineEdit>(f_.form->RZFenZhong);
  // Real focus changes: the window is the active one, the editor has the focus.
  f_.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_.window.get()));
  editor->setFocus();
  ASSERT_TRUE(editor->hasFocus());
  auto leave = [this, editor] {
    f_.Widget<QCheckBox>(f_.form->CBWarn)->setFocus();
    ASSERT_FALSE(editor->hasFocus());
  };

  editor->selectAll();
  QTest::keyClicks(editor, "0");
  EXPECT_EQ(f_.form->settings.minutes, 0);
  EXPECT_EQ(f_.IniValue("FZ"), "0") << "saved at once, below the minimum";
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(editor->text(), "0") << "a refused character does not stay";
  leave();
  EXPECT_EQ(editor->text(), "1");
  EXPECT_EQ(f_.form->settings.minutes, 1);
  EXPECT_EQ(f_.IniValue("FZ"), "1") << "leaving applies the minimum";

  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "12345");
  EXPECT_EQ(f_.IniValue("FZ"), "12345");
  leave();
  EXPECT_EQ(editor->text(), "10,000");
  EXPECT_EQ(f_.form->settings.minutes, 10000);
  EXPECT_EQ(f_.IniValue("FZ"), "10000");

  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "-(");
  EXPECT_EQ(editor->text(), "-(") << "a sign and parentheses may be typed";
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), "1") << "an empty editor reads as its minimum";
  EXPECT_EQ(f_.form->settings.minutes, 1);
  EXPECT_EQ(f_.IniValue("FZ"), "1");
}

// The window's widgets go after its members: the focus leaving the editor as
// the window goes away must not reach the form through what is already gone.
TEST_F(QtMainWindowTest, TheWindowGoingAwayWithTheEditorFocusedTellsTheFormNothing) {
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  auto* editor = f_.Widget<QLineEdit>(f_.form->RZFenZhong);
  f_.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f_.window.get()));
  editor->setFocus();
  editor->selectAll();
  QTest::keyClicks(editor, "0");  // leaving would raise it to the minimum
  ASSERT_TRUE(editor->hasFocus());
  const int writes = f_.files.write_attempts();

  f_.window.reset();
  EXPECT_EQ(f_.form->settings.minutes, 0);
  EXPECT_EQ(f_.files.write_attempts(), writes);
}

TEST_F(QtMainWindowTest, ArmingGoesToTheTrayAndStoppingComesBack) {
  TFormKestrune& form = *f_.form;
  f_.Widget<QRadioButton>(form.RBDe)->click();  // 30 minutes
  f_.Widget<QPushButton>(form.BTNStart)->click();

  EXPECT_TRUE(form.Timer1->Enabled());
  EXPECT_EQ(form.Target, f_.clock.Now() + 30 / 1440.0);
  EXPECT_FALSE(f_.window->isVisible()) << "armed: only the tray icon is left";
  EXPECT_TRUE(f_.app.IsApplicationMinimized());
  EXPECT_TRUE(f_.Widget<QGroupBox>(form.GBOption)->isHidden());
  EXPECT_FALSE(f_.Widget<QWidget>(form.GBSet)->isEnabled());
  EXPECT_TRUE(f_.Widget<QPushButton>(form.BTNStart)->isHidden());
  EXPECT_FALSE(f_.Widget<QPushButton>(form.BTNStop)->isHidden());
  EXPECT_EQ(f_.Widget<QLabel>(form.RzStatusPane1)->text(), QString::fromUtf8("定时任务执行中..."));
  EXPECT_EQ(f_.Widget<QLabel>(form.RzStatusPane2)->text(),
            QString::fromUtf8("关机:2026/12/15 10:30:00"));

  f_.timers.Advance(1000);
  const QString line = f_.Widget<QLabel>(form.LabInfo)->text();
  EXPECT_TRUE(line.startsWith(QString::fromUtf8("距离关机还有"))) << line.toStdString();
  f_.timers.Advance(1000);
  EXPECT_NE(f_.Widget<QLabel>(form.LabInfo)->text(), line) << "counting down";

  form.TrayIcon1.RestoreFromTray();
  ASSERT_TRUE(f_.window->isVisible());
  EXPECT_TRUE(f_.Widget<QLabel>(form.LabInfo)->isVisible());
  EXPECT_FALSE(f_.Widget<QGroupBox>(form.GBOption)->isVisible());
  f_.Widget<QPushButton>(form.BTNStop)->click();

  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_TRUE(f_.Widget<QGroupBox>(form.GBOption)->isVisible());
  EXPECT_TRUE(f_.Widget<QWidget>(form.GBSet)->isEnabled());
  EXPECT_TRUE(f_.Widget<QPushButton>(form.BTNStart)->isVisible());
  EXPECT_FALSE(f_.Widget<QPushButton>(form.BTNStop)->isVisible());
  EXPECT_EQ(f_.Widget<QLabel>(form.RzStatusPane1)->text(), QString::fromUtf8("无定时任务"));
  EXPECT_TRUE(f_.power.log.empty());
}

TEST_F(QtMainWindowTest, AnArmingTheRulesRefuseStaysOnScreen) {
  TFormKestrune& form = *f_.form;
  f_.Widget<QCheckBox>(form.CBRepeat)->click();
  f_.Widget<QRadioButton>(form.RBDe)->click();
  f_.Widget<QCheckBox>(form.CBAutoRun)->click();
  auto* editor = f_.Widget<QLineEdit>(form.RZFenZhong);
  editor->selectAll();
  QTest::keyClicks(editor, "5");
  f_.Widget<QPushButton>(form.BTNStart)->click();
  EXPECT_EQ(f_.boxes.shown.back(),
            "message: 您的设置可能导致系统在启动后马上关闭,请把递减时间设为大于5分钟!");
  EXPECT_TRUE(f_.window->isVisible());
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(editor->text(), "10") << "the minutes are raised for the next try";
  EXPECT_NE(f_.Ini().find("FZ=10"), std::string::npos);
}

TEST_F(QtMainWindowTest, PickersReportTheUsersChangesOnly) {
  auto* date = f_.Widget<QDateEdit>(f_.form->DateTimePicker1);
  const DateTime time_of_day = TimePart(f_.form->DateTimePicker1.Value());
  date->setDate(QDate(2027, 1, 2));  // as the user's edit or calendar click reports it
  EXPECT_EQ(DatePart(f_.form->DateTimePicker1.Value()), EncodeDate(2027, 1, 2));
  EXPECT_EQ(TimePart(f_.form->DateTimePicker1.Value()), time_of_day) << "the hidden part stays";
  EXPECT_EQ(f_.form->settings.date_text, "2027/1/2");
  EXPECT_NE(f_.Ini().find("RQ=2027/1/2"), std::string::npos) << f_.Ini();

  auto* time = f_.Widget<QTimeEdit>(f_.form->DateTimePicker2);
  time->setTime(QTime(23, 4, 5));
  EXPECT_EQ(f_.form->settings.time_text, "23:04:05");

  // The program's own change shows, and raises nothing.
  const int writes = f_.files.write_attempts();
  f_.form->DateTimePicker1.SetDate(EncodeDate(2028, 2, 29));
  EXPECT_EQ(date->date(), QDate(2028, 2, 29));
  EXPECT_EQ(f_.files.write_attempts(), writes);
  EXPECT_EQ(date->displayFormat(), "yyyy/M/d");
}

TEST_F(QtMainWindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
  f_.files.set_fail_writes(true);
  f_.Widget<QCheckBox>(f_.form->CBWarn)->click();
  ASSERT_FALSE(f_.boxes.shown.empty());
  EXPECT_EQ(f_.boxes.shown.back(), "error: Unable to write to /opt/kestrune/Kestrune.ini.");
  EXPECT_TRUE(f_.Widget<QCheckBox>(f_.form->CBWarn)->isChecked());
}

TEST_F(QtMainWindowTest, TheExitQuestionAnsweredNoThenYes) {
  TFormKestrune& form = *f_.form;
  f_.Widget<QRadioButton>(form.RBDe)->click();
  f_.Widget<QPushButton>(form.BTNStart)->click();
  form.TrayIcon1.RestoreFromTray();
  f_.boxes.answers = {false, true};

  f_.window->close();
  EXPECT_EQ(f_.boxes.shown.back(), "question: 您确认要退出定时关机软件");
  EXPECT_FALSE(f_.app.TerminateRequested());
  EXPECT_TRUE(f_.window->isVisible()) << "No keeps the window";
  EXPECT_TRUE(form.Timer1->Enabled()) << "and the countdown";

  f_.window->close();
  EXPECT_EQ(f_.boxes.shown.size(), 2u);
  EXPECT_TRUE(f_.app.TerminateRequested());
  EXPECT_TRUE(f_.power.log.empty()) << "quitting requests no action";
}

TEST_F(QtMainWindowTest, AfterAnActionWasIssuedQuittingAsksNothing) {
  f_.Widget<QPushButton>(f_.form->BTNAtOnce)->click();
  f_.window->close();
  EXPECT_TRUE(f_.boxes.shown.empty());
  EXPECT_TRUE(f_.app.TerminateRequested());
}

TEST_F(QtMainWindowTest, TheMinimiseBoxSendsTheProgramToTheTray) {
  ASSERT_TRUE(f_.window->isVisible());
  f_.window->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(f_.app.IsApplicationMinimized());
  EXPECT_FALSE(f_.window->isVisible()) << "only the tray icon is left";

  f_.form->TrayIcon1.RestoreFromTray();
  EXPECT_TRUE(f_.window->isVisible());
  EXPECT_FALSE(f_.window->isMinimized());
}

TEST_F(QtMainWindowTest, ShowingAndHidingFollowTheForm) {
  EXPECT_TRUE(f_.window->isVisible());
  f_.form->Window.Hide();
  EXPECT_FALSE(f_.window->isVisible());
  // A caption change does not bring back a window the host hid.
  f_.form->Window.Show();
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  f_.form->Window.SetCaption("x");
  EXPECT_FALSE(f_.window->isVisible());
  EXPECT_EQ(f_.window->windowTitle(), "x");
}

TEST_F(QtMainWindowTest, WorkAfterTheFirstPaintWaitsForIt) {
  int runs = 0;
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  EXPECT_EQ(runs, 0) << "shown, not yet painted";
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs == 1; }));
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  EXPECT_EQ(runs, 2) << "at once when painted already";
}

TEST_F(QtMainWindowTest, WorkWaitingForAPaintRunsWhenTheWindowIsHidden) {
  int runs = 0;
  f_.window->AfterFirstPaint([&runs] { ++runs; });
  f_.form->Window.Hide();
  EXPECT_EQ(runs, 1) << "a hidden window is never painted";
}

TEST_F(QtMainWindowTest, TheClockRunsWhileTheWindowIsOnScreen) {
  auto* clock = f_.Widget<QLabel>(f_.form->RzClockStatus2);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:00");
  f_.timers.Advance(1000);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  f_.timers.Advance(5000);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.RestoreApplication();
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:06") << "brought up to date when shown";
}

}  // namespace
}  // namespace kestrune
