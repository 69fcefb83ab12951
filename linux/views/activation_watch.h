#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/controls/form_focus.h"

class QWindow;

namespace kestrune {

// Tells the program's focus rule (FormFocus) which of its windows Qt gave
// the focus, and raises the main window's activation when the rule says it is
// due. Qt reports the program's own message boxes and menus like any window:
// they are neither form. The main window's first showing is reported as well,
// for the window manager may keep the focus elsewhere; a showing minimised (a
// start in the tray) is none: the first activation then comes when the user
// brings the window back.
class ActivationWatch : public QObject {
 public:
  ActivationWatch(QWidget* main_window, QWidget* other_window, std::function<void()> on_activate);

  // What a change of the focused window means; public for tests.
  void FocusWindowChanged(QWindow* focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activate();

  QPointer<QWidget> main_;
  QPointer<QWidget> other_;
  std::function<void()> on_activate_;
  FormFocus focus_;
};

}  // namespace kestrune
