/*
 * Carries a form's caption, visibility and front requests over to its top-level widget. Each
 * change notice runs Sync, which compares the form with the last values acted on. Showing goes
 * through the front layer first, then through ordinary show, raise and activate.
 */
#include "linux/views/form_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace kestrune {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // An available area of 1920x1080 at the origin puts a 400x300 window at (760, 390).
  QRect frame(QPoint(), window->size());
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

FormWindow::FormWindow(QWidget* window, Form& form, FrontLayer* front_layer,
                       WindowActivation* activation)
    : window_(window),
      form_(form),
      front_layer_(front_layer),
      activation_(activation),
      front_requests_(form.FrontRequests()) {
  form_changes_ = form_.Subscribe([this](const Control&) { Sync(); });
  window_->setWindowTitle(QString::fromStdString(form_.Caption()));
  if (form_.Visible()) ShowInFront();
}

void FormWindow::Sync() {
  window_->setWindowTitle(QString::fromStdString(form_.Caption()));
  // Compared by count, so a repeated request raises a window that is already shown.
  if (form_.FrontRequests() != front_requests_) {
    front_requests_ = form_.FrontRequests();
    ShowInFront();
  } else if (form_.Visible() != shown_) {
    form_.Visible() ? ShowInFront() : window_->hide();
  }
  shown_ = form_.Visible();
}

void FormWindow::ShowInFront() {
  // Placed when first shown, as the window manager may not centre it.
  if (!placed_) {
    CentreOnScreen(window_);
    placed_ = true;
  }
  shown_ = true;
  // In front already, with the keyboard.
  if (front_layer_ && front_layer_->Show(window_)) return;
  // A plain show() would leave a minimised window minimised.
  if (window_->isMinimized()) {
    window_->showNormal();
  } else {
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
  if (activation_) activation_->Activate(window_);
}

}  // namespace kestrune
