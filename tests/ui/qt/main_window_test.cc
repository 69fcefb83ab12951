/*
 * Drives the Qt main window through its widgets and checks both directions of the link to the
 * form. Clicks, key strokes and focus loss on a widget must change the matching control, the
 * form's fields and the saved ini text; changes made on the form must show on the widget. Widgets
 * are looked up by the control they stand for, so the form has to be started first. Files,
 * dialogs, timers and the power log come from the fixture, where a test reads the effects or sets
 * up a failure.
 */
#include "ui/qt/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>

#include "tests/ui/qt/qt_form_fixture.h"

namespace kestrune {
namespace {

class QtMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Start();
    // The user reaches controls only while their window is shown.
    f_.form->Window.Show();
  }

  // Goes depth first, a control before its own children. The parent passed in is not visited
  // itself, so a caller starting at the window gets only what lies inside it.
  void ForEachControl(const Control& parent, const std::function<void(const Control&)>& visit) {
    for (const Control* child : parent.Children()) {
      visit(*child);
      ForEachControl(*child, visit);
    }
  }

  void Leave(QWidget* widget) {
    // sendEvent delivers the event before it returns and does not take ownership, so it can live
    // on the stack and the editor has already reacted when Leave ends. No real focus change is
    // needed.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(widget, &leave);
  }

  QtFormFixture f_;
};

TEST_F(QtMainWindowTest, EveryControlIsAWidgetAtItsPlace) {
  const TFormKestrune& form = *f_.form;
  ForEachControl(form.Window, [this, &form](const Control& control) {
    QWidget* widget = f_.window->Widgets().WidgetOf(control);
    // A failed ASSERT here returns from the lambda only: the null widget is not dereferenced, and
    // the remaining controls are still checked.
    ASSERT_NE(widget, nullptr) << control.Name();
    const Bounds& b = control.GetBounds();
    EXPECT_EQ(widget->geometry(), QRect(b.left, b.top, b.width, b.height)) << control.Name();
    // isHidden() reads the widget's own state, while isVisible() would also be false for a control
    // whose parent is hidden.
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
  // The focus chain is circular and also holds widgets that are no tab stop, such as the line edit
  // inside a date editor. Each step is credited to the expected control that is or contains the
  // widget, and repeats in a row count once: picker, its line edit, button gives picker, button.
  // The limit of 500 steps ends the walk when a control is missing from the chain.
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

TEST_F(QtMainWindowTest, ChoosingCountdownModeShowsTheMinutesEditor) {
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  EXPECT_TRUE(f_.form->RBDe.Checked());
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->RBDateTime)->isChecked());
  EXPECT_TRUE(f_.Widget<QLineEdit>(f_.form->RZFenZhong)->isVisible());
  EXPECT_FALSE(f_.Widget<QDateEdit>(f_.form->DateTimePicker1)->isVisible());
  EXPECT_FALSE(f_.Widget<QTimeEdit>(f_.form->DateTimePicker2)->isVisible());
  // The choice is in the ini right after the click; no separate save step is involved.
  EXPECT_NE(f_.Ini().find("RBFS=0"), std::string::npos) << f_.Ini();
}

TEST_F(QtMainWindowTest, ClickingTheCheckedRadioButtonChangesNothing) {
  // Counted after start-up, so that only a write caused by the click could make the difference.
  const int writes = f_.files.write_attempts();
  auto* radio = f_.Widget<QRadioButton>(f_.form->RBShutdown);
  radio->click();
  EXPECT_TRUE(radio->isChecked()) << "the widget must not uncheck itself";
  EXPECT_TRUE(f_.form->RBShutdown.Checked());
  EXPECT_EQ(f_.files.write_attempts(), writes);
}

TEST_F(QtMainWindowTest, CheckBoxesAndActionsReachTheirHandlers) {
  f_.Widget<QCheckBox>(f_.form->CBWarn)->click();
  EXPECT_TRUE(f_.form->Warn);
  f_.Widget<QRadioButton>(f_.form->RBStandby)->click();
  // The same number is held in Action and saved under SD. The immediate button below depends on
  // this choice: it carries out the action now selected, hence a single "suspend".
  EXPECT_EQ(f_.form->Action, 5);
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
  // Setting the box from code runs the form's own logic too: repeating hides the date picker, and
  // the widget follows.
  EXPECT_TRUE(f_.Widget<QDateEdit>(f_.form->DateTimePicker1)->isHidden());
  f_.form->LabInfo.SetCaption("距离 ...");
  EXPECT_EQ(f_.Widget<QLabel>(f_.form->LabInfo)->text(), QString::fromUtf8("距离 ..."));
  // Only the group box is disabled. Its radio button reports disabled because Qt counts a disabled
  // ancestor.
  f_.form->GBSet.SetEnabled(false);
  EXPECT_FALSE(f_.Widget<QRadioButton>(f_.form->RBDe)->isEnabled());
  // A disabled control refuses the user, also when its widget is clicked anyway.
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  EXPECT_FALSE(f_.form->RBDe.Checked());
}

TEST_F(QtMainWindowTest, MinutesEditorTypingAndLeaving) {
  f_.Widget<QRadioButton>(f_.form->RBDe)->click();
  auto* editor = f_.Widget<QLineEdit>(f_.form->RZFenZhong);
  // With the text selected, the first key replaces it instead of adding to it.
  editor->selectAll();
  QTest::keyClicks(editor, "0");
  // Limits wait for the editor to be left: 0 is taken and saved while typing, then raised to 1 by
  // Leave.
  EXPECT_EQ(f_.form->Minutes, 0);
  EXPECT_NE(f_.Ini().find("FZ=0"), std::string::npos);
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(editor->text(), "0") << "a refused character does not stay";
  Leave(editor);
  EXPECT_EQ(editor->text(), "1");
  EXPECT_EQ(f_.form->Minutes, 1);

  editor->selectAll();
  // 12345 lies above the maximum, so leaving brings it down to 10000. The text gets a thousands
  // separator, the number does not.
  QTest::keyClicks(editor, "12345");
  Leave(editor);
  EXPECT_EQ(editor->text(), "10,000");
  EXPECT_EQ(f_.form->Minutes, 10000);

  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text(), "1") << "an empty editor takes its minimum at once";
}

TEST_F(QtMainWindowTest, PickersReportTheUsersChangesOnly) {
  auto* date = f_.Widget<QDateEdit>(f_.form->DateTimePicker1);
  // The picker's control holds date and time in one value. Its time part is kept here to show that
  // a new date replaces only the date part.
  const DateTime time_of_day = TimePart(f_.form->DateTimePicker1.Value());
  date->setDate(QDate(2027, 1, 2));  // as the user's edit or calendar click reports it
  EXPECT_EQ(DatePart(f_.form->DateTimePicker1.Value()), EncodeDate(2027, 1, 2));
  EXPECT_EQ(TimePart(f_.form->DateTimePicker1.Value()), time_of_day) << "the hidden part stays";
  EXPECT_EQ(f_.form->ShutDate, "2027/1/2");
  EXPECT_NE(f_.Ini().find("RQ=2027/1/2"), std::string::npos) << f_.Ini();

  auto* time = f_.Widget<QTimeEdit>(f_.form->DateTimePicker2);
  time->setTime(QTime(23, 4, 5));
  EXPECT_EQ(f_.form->ShutTime, "23:04:05");

  // The program's own change shows, and raises nothing.
  const int writes = f_.files.write_attempts();
  // A widget signals a changed date whoever changed it. If this update were passed back as a
  // user's edit, the form would save again and the write count would rise.
  f_.form->DateTimePicker1.SetDate(EncodeDate(2028, 2, 29));
  EXPECT_EQ(date->date(), QDate(2028, 2, 29));
  EXPECT_EQ(f_.files.write_attempts(), writes);
  EXPECT_EQ(date->displayFormat(), "yyyy/M/d");
}

TEST_F(QtMainWindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
  // Set only after start-up, so the first write to fail is the one the click causes. The box stays
  // checked although its state could not be saved.
  f_.files.set_fail_writes(true);
  f_.Widget<QCheckBox>(f_.form->CBWarn)->click();
  ASSERT_FALSE(f_.dialogs.log.empty());
  EXPECT_EQ(f_.dialogs.log.back(), "error: Unable to write to /opt/kestrune/Kestrune.ini.");
  EXPECT_TRUE(f_.Widget<QCheckBox>(f_.form->CBWarn)->isChecked());
}

TEST_F(QtMainWindowTest, ClosingAsksFirst) {
  // The first close is answered with no and leaves the program running; the second is answered
  // with yes and requests termination.
  f_.dialogs.answers = {false, true};
  f_.window->close();
  EXPECT_EQ(f_.dialogs.log.back(), "question: 您确认要退出定时关机软件");
  EXPECT_FALSE(f_.app.TerminateRequested());
  f_.window->close();
  EXPECT_TRUE(f_.app.TerminateRequested());
}

TEST_F(QtMainWindowTest, TheMinimiseBoxSendsTheProgramToTheTray) {
  ASSERT_TRUE(f_.window->isVisible());
  f_.window->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(f_.app.IsApplicationMinimized());
  EXPECT_FALSE(f_.window->isVisible()) << "only the tray icon is left";

  f_.form->TrayIcon1.RestoreFromTray();
  EXPECT_TRUE(f_.window->isVisible());
  // Being visible is not enough: a window that kept its minimised state would come back without
  // appearing on the desktop.
  EXPECT_FALSE(f_.window->isMinimized());
}

TEST_F(QtMainWindowTest, ShowingAndHidingFollowTheForm) {
  EXPECT_TRUE(f_.window->isVisible());
  f_.form->Window.Hide();
  EXPECT_FALSE(f_.window->isVisible());
  // A caption change does not bring back a window the host hid.
  f_.form->Window.Show();
  // These two host calls take the window off the screen without a Hide() on the form's window. The
  // new caption must reach the title all the same.
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  f_.form->Window.SetCaption("x");
  EXPECT_FALSE(f_.window->isVisible());
  EXPECT_EQ(f_.window->windowTitle(), "x");
}

TEST_F(QtMainWindowTest, TheClockRunsWhileTheWindowIsOnScreen) {
  auto* clock = f_.Widget<QLabel>(f_.form->RzClockStatus2);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:00");
  f_.timers.Advance(1000);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.MinimizeApplication();
  f_.app.SetTaskbarButtonVisible(false);
  // Five seconds pass off screen and the label keeps 10:00:01. Restoring shows 10:00:06 at once,
  // without waiting for another tick.
  f_.timers.Advance(5000);
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:01");
  f_.app.RestoreApplication();
  EXPECT_EQ(clock->text(), "2026/12/15 10:00:06") << "brought up to date when shown";
}

}  // namespace
}  // namespace kestrune
