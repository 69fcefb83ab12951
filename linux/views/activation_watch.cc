/*
 * Feeds focus changes and the main window's Show events to the focus rule in focus_, and runs
 * on_activate_ when the rule answers yes. Both paths go through Activate, which defers the
 * callback to the event loop.
 */
#include "linux/views/activation_watch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace kestrune {

ActivationWatch::ActivationWatch(QWidget* main_window, QWidget* other_window,
                                 std::function<void()> on_activate)
    : main_(main_window), other_(other_window), on_activate_(std::move(on_activate)) {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* focused) { FocusWindowChanged(focused); });
  main_window->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
  // MainShown is asked last, so a minimised showing never reaches the focus rule.
  if (watched == main_ && event->type() == QEvent::Show && !main_->isMinimized() &&
      focus_.MainShown()) {
    Activate();
  }
  return QObject::eventFilter(watched, event);
}

void ActivationWatch::Activate() {
  // After Qt has finished its own focus bookkeeping: the handler may hide
  // every window of the program.
  QTimer::singleShot(0, this, [this] { on_activate_(); });
}

void ActivationWatch::FocusWindowChanged(QWindow* focused) {
  // Null means that no window of the program has the focus; the rule is not told.
  if (!focused) return;
  FocusHolder form = FocusHolder::kNone;
  if (other_ && focused == other_->windowHandle()) form = FocusHolder::kOther;
  if (main_ && focused == main_->windowHandle()) form = FocusHolder::kMain;
  if (focus_.Entered(form)) Activate();
}

}  // namespace kestrune
