/*
 * Checks when ActivationWatch calls back for the main window. Focus changes are fed in by hand
 * through FocusWindowChanged, with null when no window of the program has the focus, and the event
 * loop runs before the count is read. Showing the main window for the first time counts as well.
 */
#include "linux/views/activation_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace kestrune {
namespace {

TEST(ActivationWatchTest, OnlyAChangeFromAnotherProgramWindowActivates) {
  QWidget main;
  QWidget warning;
  QWidget message_box;
  // Without winId() a widget that was never shown has a null windowHandle(), which would look like
  // the focus leaving the program.
  for (QWidget* w : {&main, &warning, &message_box}) w->winId();  // native windows exist
  int activations = 0;
  ActivationWatch watch(&main, &warning, [&] { ++activations; });
  // Returns the running total, so an unchanged number means that the step did not activate.
  auto focus = [&](QWidget* w) {
    watch.FocusWindowChanged(w ? w->windowHandle() : nullptr);
    QCoreApplication::processEvents();
    return activations;
  };

  EXPECT_EQ(focus(&main), 1) << "first focus after start-up";
  EXPECT_EQ(focus(&message_box), 1);
  EXPECT_EQ(focus(&main), 1) << "back from the program's own box";
  EXPECT_EQ(focus(nullptr), 1);
  EXPECT_EQ(focus(&main), 1) << "back from another program or from the tray";
  EXPECT_EQ(focus(&warning), 1);
  EXPECT_EQ(focus(&main), 2) << "from the warning window";
  // The main window has the focus already, so reporting it again adds nothing.
  EXPECT_EQ(focus(&main), 2);
}

TEST(ActivationWatchTest, TheFirstShowingActivatesWithoutTheFocus) {
  QWidget main;
  QWidget warning;
  int activations = 0;
  ActivationWatch watch(&main, &warning, [&] { ++activations; });
  main.show();  // the window manager keeps the focus elsewhere
  QCoreApplication::processEvents();
  EXPECT_EQ(activations, 1);
  watch.FocusWindowChanged(main.windowHandle());
  main.hide();
  main.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(activations, 1) << "neither the focus nor a later showing counts again";
}

TEST(ActivationWatchTest, AShowingMinimisedWaitsForTheRestore) {
  QWidget main;
  QWidget warning;
  int activations = 0;
  ActivationWatch watch(&main, &warning, [&] { ++activations; });
  main.showMinimized();  // a start in the tray
  QCoreApplication::processEvents();
  EXPECT_EQ(activations, 0);
  main.hide();
  main.showNormal();  // brought back from the tray
  QCoreApplication::processEvents();
  EXPECT_EQ(activations, 1);
}

}  // namespace
}  // namespace kestrune
