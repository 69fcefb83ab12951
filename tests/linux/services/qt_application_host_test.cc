/*
 * Checks how the host hides, iconifies and brings back windows, with and without a tray.
 * MinimizeApplication leaves iconifying the main window pending until the event loop runs; a call
 * to SetTaskbarButtonVisible(false) before that sends the window to the tray instead. The order of
 * these calls and processEvents is therefore what each test is about.
 */
#include "linux/services/qt_application_host.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kestrune {
namespace {

class QtApplicationHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback tells whether the program wants the window on screen at restore. The flag is
    // true for the window that is iconified when there is no tray; the warning is simply hidden.
    host_.AddWindow(
        &main_, [this] { return main_wanted_; }, true);
    host_.AddWindow(
        &warning_, [this] { return warning_wanted_; }, false);
    main_.show();
    warning_.show();
  }

  QtApplicationHost host_{[] {}};
  QWidget main_;
  QWidget warning_;
  bool main_wanted_ = true;
  bool warning_wanted_ = true;
};

TEST_F(QtApplicationHostTest, ToTheTrayAndBack) {
  host_.MinimizeApplication();
  EXPECT_TRUE(host_.IsApplicationMinimized());
  EXPECT_TRUE(host_.MinimizePending()) << "minimised next, for desktops without a tray";
  EXPECT_FALSE(warning_.isVisible());
  host_.SetTaskbarButtonVisible(false);
  EXPECT_FALSE(main_.isVisible());
  // Gives a pending iconify its chance to run, without which the next checks would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_FALSE(main_.isMinimized()) << "a window that went to the tray is never iconified";
  EXPECT_FALSE(main_.isVisible());

  host_.RestoreApplication();
  host_.SetTaskbarButtonVisible(true);
  EXPECT_FALSE(host_.IsApplicationMinimized());
  EXPECT_TRUE(main_.isVisible());
  EXPECT_FALSE(main_.isMinimized());
  EXPECT_TRUE(warning_.isVisible());
}

TEST_F(QtApplicationHostTest, AWindowTheProgramHidItselfStaysHidden) {
  host_.MinimizeApplication();
  host_.SetTaskbarButtonVisible(false);
  // Changed between minimise and restore, so the host has to ask at restore time and not remember
  // the earlier answer.
  main_wanted_ = false;  // a warning opened and hid the main window
  host_.RestoreApplication();
  EXPECT_FALSE(main_.isVisible());
  EXPECT_TRUE(warning_.isVisible());
}

TEST_F(QtApplicationHostTest, WithoutTheTrayTheMainWindowStaysOnTheTaskbar) {
  host_.MinimizeApplication();  // the tray is off: the button is never hidden
  QCoreApplication::processEvents();
  EXPECT_TRUE(main_.isVisible());
  EXPECT_TRUE(main_.isMinimized());

  host_.RestoreApplication();
  EXPECT_TRUE(main_.isVisible());
  EXPECT_FALSE(main_.isMinimized());
}

TEST_F(QtApplicationHostTest, AStartMinimisedShowsNothingButTheTaskbarButton) {
  QWidget never_shown;
  QtApplicationHost host([] {});
  host.AddWindow(
      &never_shown, [] { return false; }, true);
  // The window becomes visible although its callback says false, since a minimised window is what
  // gives the taskbar button.
  host.StartMinimized(&never_shown);
  EXPECT_TRUE(host.IsApplicationMinimized());
  QCoreApplication::processEvents();
  EXPECT_TRUE(never_shown.isVisible()) << "without a tray: the taskbar button";
  EXPECT_TRUE(never_shown.isMinimized());

  QWidget to_tray;
  QtApplicationHost tray_host([] {});
  tray_host.AddWindow(
      &to_tray, [] { return false; }, true);
  tray_host.StartMinimized(&to_tray);
  // Called before the event loop runs, so the pending iconify is dropped and the window stays
  // hidden.
  tray_host.SetTaskbarButtonVisible(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(to_tray.isVisible()) << "with a tray: nothing on screen";
  EXPECT_TRUE(tray_host.IsApplicationMinimized());
}

TEST_F(QtApplicationHostTest, AWindowShownWhileMinimisedBringsTheProgramBack) {
  warning_.hide();
  host_.MinimizeApplication();
  host_.SetTaskbarButtonVisible(false);
  warning_.show();  // the warning of a schedule armed from the tray
  EXPECT_FALSE(host_.IsApplicationMinimized());
  // So the next minimise hides it again.
  host_.MinimizeApplication();
  EXPECT_FALSE(warning_.isVisible());
}

TEST_F(QtApplicationHostTest, ChangesMadeByTheHostAreMarked) {
  // Looks at the host from within the state change event, the moment when a handler must tell the
  // host's changes from the user's. Returning false lets the event go on to the window.
  struct Probe : QObject {
    explicit Probe(QtApplicationHost& host) : host(host) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::WindowStateChange) seen_changing = host.ChangingWindows();
      return false;
    }
    QtApplicationHost& host;
    bool seen_changing = false;
  } probe(host_);
  main_.installEventFilter(&probe);
  host_.MinimizeApplication();
  QCoreApplication::processEvents();
  EXPECT_TRUE(main_.isMinimized());
  EXPECT_TRUE(probe.seen_changing);
  // The mark has to be cleared afterwards, or later changes by the user would pass for the host's.
  EXPECT_FALSE(host_.ChangingWindows());
}

}  // namespace
}  // namespace kestrune
