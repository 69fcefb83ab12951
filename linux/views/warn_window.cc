#include "linux/views/warn_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "linux/views/fonts.h"
#include "linux/views/glyphs.h"
#include "linux/views/hot_track_button.h"

namespace kestrune {
QtWarnWindow::QtWarnWindow(WarningForm& form, MainForm& main, const LocaleFormats& formats)
    : form_(form),
      main_(main),
      widgets_([&main](const std::function<void()>& event) { main.Dispatch(event); }, formats) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(WarningForm::kClientWidth, WarningForm::kClientHeight);
  setFont(InterfaceFont("Arial", 11));
  setAutoFillBackground(true);
  for (Control* control : form_.window.Children()) widgets_.Build(*control, this);

  auto* label = widgets_.As<QLabel>(form_.seconds_label);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(InterfaceFont("Arial", 12, true));
  // Through the palette: a style sheet would bring in Qt's style-sheet engine.
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(red);

  auto* cancel = dynamic_cast<HotTrackButton*>(widgets_.WidgetOf(form_.cancel_button));
  QPalette palette = cancel->palette();
  palette.setColor(QPalette::Button, QColor(230, 230, 221));
  cancel->setPalette(palette);
  cancel->SetHighlightColour(QColor(106, 141, 244));
  cancel->SetHotTrackColour(QColor(255, 199, 60));
  cancel->setIcon(GlyphIcon(Glyph::kCancel));

  form_window_ = std::make_unique<FormWindow>(this, form_.window);
}

QtWarnWindow::~QtWarnWindow() = default;

void QtWarnWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  main_.Dispatch([this] { form_.window.Hide(); });
}

}  // namespace kestrune
