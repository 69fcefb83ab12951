/*
 * Runs the warning window on the real widgets with a fake clock, from the first second shown to
 * the power action or its cancellation. Some tests open the count by hand through Open; others
 * click through the main window, as a user does, and step the fake timers until the warning
 * appears by itself. The same forms stand behind both windows, so a click in one shows in the
 * other, in the schedule and in the recorded power log. Time moves when a test calls Advance, and
 * nothing really shuts down or locks.
 */
#include "linux/views/warn_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "linux/views/warning_notice.h"
#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

class QtWarnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start comes first: the window is built on the forms it creates, and window_ is declared
    // after f_ so that it is destroyed before them.
    f_.Start();
    window_ = std::make_unique<QtWarnWindow>(*f_.warn, *f_.form, f_.locale);
  }

  // What the countdown tick does when it hands over.
  void Open(int seconds) {
    f_.form->window.Hide();
    f_.warn->text_before = "离系统关机还有";
    f_.warn->text_after = "秒,请注意保存尚未保存的文件...";
    // OnTick is called once by hand, and the count still reads 30 afterwards for BeginCount(30);
    // the enabled timer takes off the seconds that follow.
    f_.warn->BeginCount(seconds);
    f_.warn->OnTick();
    f_.warn->tick_timer->SetEnabled(true);
    f_.warn->window.Show();
  }

  QLabel* Label() { return window_->Widgets().As<QLabel>(f_.warn->seconds_label); }
  QProgressBar* Bar() { return window_->Widgets().As<QProgressBar>(f_.warn->progress_bar); }

  QtFormFixture f_;
  std::unique_ptr<QtWarnWindow> window_;
};

TEST_F(QtWarnWindowTest, ABorderlessWindowAboveAllOthers) {
  EXPECT_TRUE(window_->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window_->size(), QSize(418, 115));
  EXPECT_FALSE(window_->isVisible());
  // The bar shows 30 minus the seconds left: 30 seconds give 0 and the last second gives 29, a
  // full bar.
  EXPECT_EQ(Bar()->maximum(), 29);
  EXPECT_EQ(window_->Widgets().As<QPushButton>(f_.warn->cancel_button)->text(),
            QString::fromUtf8("取消"));
}

// Where windows cannot be raised, the warning is shown through the desktop's
// front layer each time it opens; a desktop without one shows it as a window.
TEST_F(QtWarnWindowTest, OpensThroughTheFrontLayerWhereThereIsOne) {
  struct RecordingLayer : FrontLayer {
    // Without an offer the layer shows nothing and says so by returning false, which leaves
    // showing the window to the caller.
    bool Show(QWidget* window) override {
      shown.push_back(window);
      if (offered) window->show();
      return offered;
    }
    bool offered = true;
    std::vector<QWidget*> shown;
  };
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered ? "a layer" : "no layer");
    RecordingLayer layer;
    layer.offered = offered;
    window_ = std::make_unique<QtWarnWindow>(*f_.warn, *f_.form, f_.locale, &layer);
    Open(30);
    ASSERT_EQ(layer.shown.size(), 1u);
    EXPECT_EQ(layer.shown[0], window_.get());
    EXPECT_TRUE(window_->isVisible());
    f_.warn->window.Hide();
    EXPECT_FALSE(window_->isVisible());
    Open(30);
    EXPECT_EQ(layer.shown.size(), 2u) << "each opening goes through it";
    f_.warn->window.Hide();
    // The window was given the address of layer, which ends with this pass of the loop, so the
    // window has to go first.
    window_.reset();
  }
}

TEST_F(QtWarnWindowTest, ShowsTheCountAsItGoesDown) {
  Open(30);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Label()->text(), QString::fromUtf8("离系统关机还有30秒,请注意保存尚未保存的文件..."));
  EXPECT_EQ(Bar()->value(), 0);
  f_.timers.Advance(29000);
  EXPECT_EQ(Label()->text(), QString::fromUtf8("离系统关机还有1秒,请注意保存尚未保存的文件..."));
  EXPECT_EQ(Bar()->value(), 29);
}

TEST_F(QtWarnWindowTest, CancelBringsTheMainWindowBack) {
  Open(12);
  // 30 - 12 = 18: a count that begins late starts with the bar already partly filled.
  EXPECT_EQ(Bar()->value(), 18);
  window_->Widgets().As<QPushButton>(f_.warn->cancel_button)->click();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(f_.window->isVisible());
  EXPECT_TRUE(f_.form->GetSchedule().WarningCancelled());
  // 20 seconds reach past the 12 that were left, so a count still running would have ended in a
  // power request.
  f_.timers.Advance(20000);
  EXPECT_TRUE(f_.power.log.empty());
}

TEST_F(QtWarnWindowTest, AnArmedCountdownHandsOverAndCancelStopsIt) {
  // What the user does: warning on, countdown mode, one minute, Start.
  f_.form->window.Show();
  f_.window->Widgets().As<QCheckBox>(f_.form->warn_box)->click();
  f_.window->Widgets().As<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* minutes = f_.window->Widgets().As<QLineEdit>(f_.form->minutes_edit);
  // The selection makes the typed digit replace the field's text; without it the 1 would be added
  // to what stands there.
  minutes->selectAll();
  QTest::keyClicks(minutes, "1");
  f_.window->Widgets().As<QPushButton>(f_.form->start_button)->click();
  ASSERT_FALSE(f_.window->isVisible()) << "armed, in the tray";

  int waited = 0;
  // Each step is one second of fake time. The limit of 60, the whole countdown, ends the loop when
  // the warning never opens, and the assertion below reports it.
  while (!window_->isVisible() && waited < 60) {
    f_.timers.Advance(1000);
    ++waited;
  }
  ASSERT_TRUE(window_->isVisible()) << "the warning opens on its own";
  // A countdown of 60 seconds with a warning for the last 30 opens after about 30 steps; 28 leaves
  // a little slack.
  EXPECT_GE(waited, 28) << "not before the last 30 seconds";
  EXPECT_FALSE(f_.window->isVisible());
  auto shown_count = [this] {
    const QString text = Label()->text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("离系统关机还有")) &&
                text.endsWith(QString::fromUtf8("秒,请注意保存尚未保存的文件...")))
        << text.toStdString();
    // The prefix is 7 characters long and the count runs up to the 秒 behind it: with 30 seconds
    // left that character stands at 9, so mid(7, 2) gives 30. A text without a number would give
    // 0, which the range check below refuses.
    return text.mid(7, text.indexOf(QString::fromUtf8("秒")) - 7).toInt();
  };
  const int first = shown_count();
  // Both 29 and 30 are accepted, so the later checks are relative to what was read: 30 gives a bar
  // of 0, 29 a bar of 1.
  EXPECT_GE(first, 29);
  EXPECT_LE(first, 30);
  EXPECT_EQ(Bar()->value(), 30 - first);
  f_.timers.Advance(5000);
  EXPECT_EQ(shown_count(), first - 5);
  // Five seconds on, first - 5 are left and 30 - (first - 5) = 35 - first; from 30 that is 25 left
  // and a bar of 5.
  EXPECT_EQ(Bar()->value(), 35 - first);

  window_->Widgets().As<QPushButton>(f_.warn->cancel_button)->click();
  EXPECT_FALSE(window_->isVisible());
  ASSERT_TRUE(f_.window->isVisible()) << "the main window comes back";
  EXPECT_TRUE(f_.window->Widgets().As<QPushButton>(f_.form->start_button)->isVisible())
      << "in its idle look";
  EXPECT_FALSE(f_.form->GetSchedule().TickTimer().Enabled());
  f_.timers.Advance(60000);
  EXPECT_TRUE(f_.power.log.empty()) << "nothing is requested after Cancel";
}

// A lock closes nothing: its count neither speaks of shutting down nor asks
// to save files.
TEST_F(QtWarnWindowTest, ALockPlansCountSaysTheScreenWillBeLocked) {
  f_.form->window.Show();
  f_.window->Widgets().As<QCheckBox>(f_.form->warn_box)->click();
  f_.window->Widgets().As<QRadioButton>(*f_.form->ActionButton(ActionKind::kLock))->click();
  f_.window->Widgets().As<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* minutes = f_.window->Widgets().As<QLineEdit>(f_.form->minutes_edit);
  minutes->selectAll();
  QTest::keyClicks(minutes, "1");
  f_.window->Widgets().As<QPushButton>(f_.form->start_button)->click();
  for (int waited = 0; !window_->isVisible() && waited < 60; ++waited) f_.timers.Advance(1000);
  ASSERT_TRUE(window_->isVisible());

  const QString text = Label()->text();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("离锁定屏幕还有")) &&
              text.endsWith(QString::fromUtf8("秒。")))
      << text.toStdString();
  f_.timers.Advance(40000);
  EXPECT_EQ(f_.power.log, std::vector<std::string>{"lock"});
}

TEST_F(QtWarnWindowTest, ClosingOnlyHidesIt) {
  Open(5);
  // Unlike Cancel, closing leaves the count alone: the 5 seconds run out with the window hidden
  // and the action is still requested.
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(f_.warn->window.Visible());
  f_.timers.Advance(5000);
  EXPECT_EQ(f_.power.log, std::vector<std::string>{"shutdown"}) << "the count goes on";
}

// The postpone button sits left of Cancel on its row, the pair centred, its
// caption whole; the blocking line lies between the count and the bar.
TEST_F(QtWarnWindowTest, PostponeBesideCancelAndTheBlockingLineAboveTheBar) {
  auto* postpone = window_->Widgets().As<QPushButton>(f_.warn->postpone_button);
  auto* cancel = window_->Widgets().As<QPushButton>(f_.warn->cancel_button);
  auto* line = window_->Widgets().As<QLabel>(f_.warn->blocking_label);
  ASSERT_TRUE(postpone && cancel && line);
  EXPECT_EQ(postpone->text(), QString::fromUtf8("推迟10分钟"));
  EXPECT_EQ(postpone->geometry().top(), cancel->geometry().top());
  EXPECT_EQ(postpone->height(), cancel->height());
  EXPECT_LT(postpone->geometry().right(), cancel->geometry().left());
  EXPECT_GE(postpone->width(), QFontMetrics(postpone->font()).horizontalAdvance(postpone->text()));
  const int left_room = postpone->geometry().left();
  // Measured from left plus width, since QRect::right() is one less than that. An odd number of
  // spare pixels cannot be halved, hence the allowed difference of 1.
  const int right_room = window_->width() - cancel->geometry().left() - cancel->width();
  EXPECT_LE(std::abs(left_room - right_room), 1);
  EXPECT_GE(line->geometry().top(), Label()->geometry().bottom());
  EXPECT_LE(line->geometry().bottom(), Bar()->geometry().top());
  EXPECT_TRUE(line->text().isEmpty()) << "nobody blocks: the window looks as before";
}

TEST_F(QtWarnWindowTest, TheBlockingLineIsPlainTextAndEndsInDotsWhenTooLong) {
  auto* line = window_->Widgets().As<QLabel>(f_.warn->blocking_label);
  f_.warn->blocking_label.SetCaption("<b>apt</b>: upgrading");
  // As plain text the tags appear letter by letter; as rich text they would vanish and turn apt
  // bold.
  EXPECT_EQ(line->textFormat(), Qt::PlainText);
  EXPECT_EQ(line->text(), QString::fromUtf8("<b>apt</b>: upgrading"));

  const std::string long_line(300, 'x');
  f_.warn->blocking_label.SetCaption(long_line);
  EXPECT_TRUE(line->text().endsWith(QString::fromUtf8("…"))) << line->text().toStdString();
  EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width());
  EXPECT_EQ(line->toolTip(), QString::fromStdString(long_line));
}

TEST_F(QtWarnWindowTest, PostponeClosesTheCountAndArmsTenMinutesLater) {
  f_.form->window.Show();
  f_.window->Widgets().As<QCheckBox>(f_.form->warn_box)->click();
  f_.window->Widgets().As<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* minutes = f_.window->Widgets().As<QLineEdit>(f_.form->minutes_edit);
  minutes->selectAll();
  QTest::keyClicks(minutes, "1");
  f_.window->Widgets().As<QPushButton>(f_.form->start_button)->click();
  // Read before postponing, as the base for the ten minutes: they are added to the old target and
  // not to the moment of the click.
  const DateTime first_target = f_.form->GetSchedule().Target();
  for (int waited = 0; !window_->isVisible() && waited < 60; ++waited) f_.timers.Advance(1000);
  ASSERT_TRUE(window_->isVisible());

  window_->Widgets().As<QPushButton>(f_.warn->postpone_button)->click();

  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(f_.form->GetSchedule().Status().armed);
  // The difference of two DateTime values is in days, so the factor makes minutes of it; the
  // tolerance covers floating-point rounding.
  EXPECT_NEAR((f_.form->GetSchedule().Target() - first_target) * kMinutesPerDay, 10.0, 1e-6);
  // Nine minutes lie well past the old target, some 30 seconds off, and short of the new one,
  // about ten and a half minutes off.
  f_.timers.Advance(9 * 60'000);
  EXPECT_TRUE(f_.power.log.empty()) << "nothing at the old target";
}

// Where the window cannot be put in front, the count's start also goes out as
// a notice, whose actions are the warning's own buttons.
TEST_F(QtWarnWindowTest, TheCountAsANoticeWhoseActionsAreTheWarningsButtons) {
  struct RecordingNotifier : Notifier {
    void Show(const Notice& notice) override { shown.push_back(notice); }
    void Withdraw() override { ++withdrawn; }
    std::vector<Notice> shown;
    int withdrawn = 0;
  };
  RecordingNotifier notifier;
  WarningNotice notice(*f_.warn, *f_.form, notifier);
  f_.form->window.Show();
  f_.window->Widgets().As<QCheckBox>(f_.form->warn_box)->click();
  f_.window->Widgets().As<QRadioButton>(f_.form->countdown_mode_button)->click();
  auto* minutes = f_.window->Widgets().As<QLineEdit>(f_.form->minutes_edit);
  minutes->selectAll();
  QTest::keyClicks(minutes, "1");
  f_.window->Widgets().As<QPushButton>(f_.form->start_button)->click();
  EXPECT_TRUE(notifier.shown.empty()) << "nothing before the count";
  const DateTime first_target = f_.form->GetSchedule().Target();
  for (int waited = 0; !window_->isVisible() && waited < 60; ++waited) f_.timers.Advance(1000);
  ASSERT_TRUE(window_->isVisible());

  ASSERT_EQ(notifier.shown.size(), 1u);
  EXPECT_EQ(notifier.shown[0].summary, "离系统关机还有30秒,请注意保存尚未保存的文件...");
  EXPECT_EQ(notifier.shown[0].postpone_label, "推迟10分钟");
  EXPECT_EQ(notifier.shown[0].cancel_label, "取消");
  f_.timers.Advance(3000);
  EXPECT_EQ(notifier.shown.size(), 1u) << "one notice per count, not one per second";

  // A click on the notice itself names what it does, and brings the warning
  // to the front with its count going on.
  EXPECT_EQ(notifier.shown[0].open_label, "显示");
  const int front_requests = f_.warn->window.FrontRequests();
  notice.OnAction(NoticeAction::kOpen);
  EXPECT_EQ(f_.warn->window.FrontRequests(), front_requests + 1);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(f_.form->GetSchedule().Status().armed);

  notice.OnAction(NoticeAction::kPostpone);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(notifier.withdrawn, 1);
  EXPECT_NEAR((f_.form->GetSchedule().Target() - first_target) * kMinutesPerDay, 10.0, 1e-6);

  // With the count 3 seconds in, 27 + 600 = 627 seconds remain; the warning opens at 30, after
  // some 597 steps, so 700 leaves room.
  for (int waited = 0; !window_->isVisible() && waited < 700; ++waited) f_.timers.Advance(1000);
  ASSERT_TRUE(window_->isVisible()) << "the postponed count";
  ASSERT_EQ(notifier.shown.size(), 2u);
  notice.OnAction(NoticeAction::kCancel);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(f_.form->GetSchedule().Status().armed);
  // One withdrawal for each count closed: the postponed one and the cancelled one.
  EXPECT_EQ(notifier.withdrawn, 2);
  notice.OnAction(NoticeAction::kPostpone);
  EXPECT_FALSE(f_.form->GetSchedule().Status().armed)
      << "a late action on a closed count does nothing";
  f_.timers.Advance(60'000);
  EXPECT_TRUE(f_.power.log.empty());
}

}  // namespace
}  // namespace kestrune
