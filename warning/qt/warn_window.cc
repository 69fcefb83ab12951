/*
 * Shows the warning form as a frameless, fixed-size window that stays on top. Widgets are built
 * from the form's child controls first, and the label and cancel button are styled afterwards.
 * Events from the controls and the window's close request both run through the main form's
 * Dispatch, so this window has no event path of its own.
 */
#include "warning/qt/warn_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "scheduler/form_kestrune.h"
#include "warning/form_warn.h"

namespace kestrune {
namespace {

QFont PixelFont(int pixels, bool bold) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

// The event callback holds a reference to the main form, which therefore has to outlive this
// window.
QtWarnWindow::QtWarnWindow(TFormWarn& form, TFormKestrune& main, const LocaleFormats& formats)
    : form_(form),
      main_(main),
      widgets_([&main](const std::function<void()>& event) { main.Dispatch(event); }, formats) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(TFormWarn::kClientWidth, TFormWarn::kClientHeight);
  setFont(PixelFont(11, false));
  setAutoFillBackground(true);
  for (Control* control : form_.Window.Children()) widgets_.Build(*control, this);

  auto* label = widgets_.As<QLabel>(form_.LabSec);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(PixelFont(12, true));
  label->setStyleSheet("color: red;");

  auto* cancel = widgets_.As<QPushButton>(form_.BTNCancel);
  QPalette palette = cancel->palette();
  palette.setColor(QPalette::Button, QColor(230, 230, 221));
  cancel->setPalette(palette);
  cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

  form_window_ = std::make_unique<FormWindow>(this, form_.Window);
}

QtWarnWindow::~QtWarnWindow() = default;

// A close request, such as one from the keyboard, does not close the widget directly: the event is
// refused and the form's window is hidden instead, so the form's own state records the change.
void QtWarnWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  main_.Dispatch([this] { form_.Window.Hide(); });
}

}  // namespace kestrune
