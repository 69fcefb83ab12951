#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QWindow;

namespace kestrune {

// Raises the main window's activation the way the program expects it: when
// the main window becomes the program's focused window after another of the
// program's windows (or none) held the focus. The program's own message
// boxes and menus, and other programs, do not count as a change of window,
// so the main window getting the focus back from them raises nothing.
// The main window's first showing counts as its first activation whether or
// not the window manager hands it the focus: focus-stealing prevention must
// not keep an auto-started program out of the tray or its daily schedule
// unarmed. A showing minimised (a start in the tray) is none: the first
// activation then comes when the user brings the window back.
class ActivationWatch : public QObject {
 public:
  ActivationWatch(QWidget* main_window, QWidget* other_window, std::function<void()> on_activate);

  // What a change of the focused window means; public for tests.
  void FocusWindowChanged(QWindow* focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activate();

  enum class Holder { kNone, kMain, kOther };

  QPointer<QWidget> main_;
  QPointer<QWidget> other_;
  std::function<void()> on_activate_;
  Holder last_ = Holder::kNone;
};

}  // namespace kestrune
