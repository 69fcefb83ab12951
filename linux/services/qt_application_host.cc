#include "linux/services/qt_application_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace kestrune {

void QtApplicationHost::AddWindow(QWidget* window, std::function<bool()> wanted_visible,
                                  bool is_main) {
  windows_.push_back({window, std::move(wanted_visible), is_main});
  window->installEventFilter(this);
}

void QtApplicationHost::StartMinimized(QWidget* window) {
  minimized_ = true;
  MinimizeLater(window);
}

void QtApplicationHost::MinimizeApplication() {
  Changing changing(changing_);
  minimized_ = true;
  for (Window& window : windows_) {
    if (!window.widget || !window.widget->isVisible()) continue;
    if (window.is_main) {
      MinimizeLater(window.widget);
    } else {
      window.widget->hide();
    }
  }
}

void QtApplicationHost::MinimizeLater(QWidget* window) {
  to_minimize_ = window;
  QTimer::singleShot(0, this, [this] {
    QPointer<QWidget> window = to_minimize_;
    to_minimize_ = nullptr;
    if (!window || !minimized_) return;
    Changing changing(changing_);
    window->showMinimized();
  });
}

void QtApplicationHost::SetTaskbarButtonVisible(bool visible) {
  // The windows come back with RestoreApplication; showing the button alone
  // has nothing to show on a desktop where the button is the window.
  if (visible || !minimized_) return;
  Changing changing(changing_);
  to_minimize_ = nullptr;
  for (Window& window : windows_) {
    if (window.widget) window.widget->hide();
  }
}

void QtApplicationHost::RestoreApplication() {
  Changing changing(changing_);
  minimized_ = false;
  to_minimize_ = nullptr;
  for (Window& window : windows_) {
    if (!window.widget || !window.wanted_visible()) continue;
    if (window.widget->isMinimized()) {
      window.widget->showNormal();
    } else {
      window.widget->show();
    }
  }
}

void QtApplicationHost::BringApplicationToFront() {
  for (Window& window : windows_) {
    if (!window.widget || !window.widget->isVisible()) continue;
    window.widget->raise();
    window.widget->activateWindow();
    if (activation_) activation_->Activate(window.widget);
    return;
  }
}

std::function<void()> QtApplicationHost::DefaultEndLoop() {
  return [] { QCoreApplication::exit(0); };
}

void QtApplicationHost::Terminate() {
  terminate_requested_ = true;
  end_loop_();
}

bool QtApplicationHost::eventFilter(QObject* watched, QEvent* event) {
  // A window the program shows on its own while minimised (the warning
  // window of a schedule armed from the tray) puts the program on screen again.
  // Qt also sends a Show when the window manager reports a window no longer
  // minimised, even one the program has hidden (xfwm4 does once it withdraws
  // it): that one leaves the window hidden and the program minimised.
  if (event->type() == QEvent::Show && !ChangingWindows() && minimized_ &&
      static_cast<QWidget*>(watched)->isVisible()) {
    minimized_ = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kestrune
