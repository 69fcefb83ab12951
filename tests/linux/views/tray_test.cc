/*
 * Drives the tray icon and its menu through Qt's own signals and reads the effect on the main
 * form, whose window counts the requests to come to the front. The callback handed to each QtTray
 * tells whether the tray host is one that reports neither double clicks nor the closing of the
 * menu. A chosen item may run later, so the tests let the event loop turn before they look.
 */
#include "linux/views/tray.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

class QtTrayTest : public ::testing::Test {
 protected:
  void SetUp() override { f_.Start(); }

  QtFormFixture f_;
};

TEST_F(QtTrayTest, MirrorsTheHintWithItsLineBreak) {
  QtTray tray(*f_.form, QIcon(), [] { return false; });
  f_.form->tray.SetHintLines({"NivoKestrune (定时关机)", "还有 1 分"});
  EXPECT_EQ(tray.Icon()->toolTip(), QString::fromUtf8("NivoKestrune (定时关机)\n还有 1 分"));
  f_.form->tray.SetHintLines({std::string(200, 'x')});
  // 200 letters come out as 127: the tooltip is cut to that many UTF-16 units.
  EXPECT_EQ(tray.Icon()->toolTip().size(), 127);
}

TEST_F(QtTrayTest, AMissingTrayStaysOffForTheRun) {
  QtTray tray(*f_.form, QIcon(), [] { return false; });
  // No system tray is faked here: both sides follow the machine the test runs on, so it holds with
  // and without a tray.
  EXPECT_EQ(f_.form->tray.Available(), QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_EQ(tray.Icon()->isVisible(), f_.form->tray.Available());
}

TEST_F(QtTrayTest, MenuHasShowAndExit) {
  QtTray tray(*f_.form, QIcon(), [] { return false; });
  QStringList items;
  for (QAction* action : tray.Menu().actions())
    items << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(items,
            (QStringList{QString::fromUtf8("显示(&S)"), "-", QString::fromUtf8("退出(&E)")}));
}

TEST_F(QtTrayTest, ShowRestoresOnceTheMenuHasClosed) {
  QtTray tray(*f_.form, QIcon(), [] { return false; });
  const int before = f_.form->window.FrontRequests();
  emit tray.Menu().aboutToShow();
  EXPECT_TRUE(f_.form->tray.MenuOpen());
  tray.Menu().actions().first()->trigger();
  EXPECT_EQ(f_.form->window.FrontRequests(), before) << "not while the menu is open";
  emit tray.Menu().aboutToHide();
  // Qt emits aboutToHide just before the menu hides; a turn of the event loop lets work queued
  // behind it run.
  QCoreApplication::processEvents();
  EXPECT_EQ(f_.form->window.FrontRequests(), before + 1);
}

TEST_F(QtTrayTest, AChosenItemRunsWhereTheTrayHostNeverReportsTheMenuClosing) {
  QtTray tray(*f_.form, QIcon(), [] { return true; });
  f_.boxes.answers = {false};
  // No aboutToHide follows, yet the item must run and the menu must count as closed.
  emit tray.Menu().aboutToShow();
  tray.Menu().actions().last()->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(f_.boxes.shown.back(), "question: 您确认要退出定时关机软件");
  EXPECT_FALSE(f_.form->tray.MenuOpen());
}

TEST_F(QtTrayTest, ExitAsksTheCloseQuery) {
  QtTray tray(*f_.form, QIcon(), [] { return false; });
  f_.boxes.answers = {false};
  tray.Menu().actions().last()->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(f_.boxes.shown.back(), "question: 您确认要退出定时关机软件");
  EXPECT_FALSE(f_.app.TerminateRequested());
}

TEST_F(QtTrayTest, DoubleClickRestoresAndASingleClickOnlyWhereNoDoubleClickExists) {
  QtTray xembed(*f_.form, QIcon(), [] { return false; });
  int front = f_.form->window.FrontRequests();
  emit xembed.Icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(f_.form->window.FrontRequests(), front);
  emit xembed.Icon()->activated(QSystemTrayIcon::DoubleClick);
  // The expected count moves up with each accepted click, so a click that raised the window twice
  // would fail too.
  EXPECT_EQ(f_.form->window.FrontRequests(), ++front);

  QtTray notifier(*f_.form, QIcon(), [] { return true; });
  emit notifier.Icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(f_.form->window.FrontRequests(), ++front);
}

}  // namespace
}  // namespace kestrune
