#include "linux/views/warn_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "linux/views/fonts.h"
#include "linux/views/glyphs.h"
#include "linux/views/hot_track_button.h"

namespace kestrune {
namespace {

void ColourAsCancel(HotTrackButton* button) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, QColor(230, 230, 221));
  button->setPalette(palette);
  button->SetHighlightColour(QColor(106, 141, 244));
  button->SetHotTrackColour(QColor(255, 199, 60));
}

}  // namespace

QtWarnWindow::QtWarnWindow(WarningForm& form, MainForm& main, const LocaleFormats& formats,
                           FrontLayer* front_layer, WindowActivation* activation)
    : form_(form),
      main_(main),
      widgets_([&main](const std::function<void()>& event) { main.Dispatch(event); }, formats) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFont(InterfaceFont("Arial", 11));
  // The buttons take the window's font: the postpone caption is measured in it.
  form_.FitPostponeCaption(QFontMetrics(font()).horizontalAdvance(
      QString::fromStdString(form_.postpone_button.Caption())));
  setFixedSize(form_.window.GetBounds().width, form_.window.GetBounds().height);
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
  ColourAsCancel(cancel);
  cancel->setIcon(GlyphIcon(Glyph::kCancel));
  auto* postpone = dynamic_cast<HotTrackButton*>(widgets_.WidgetOf(form_.postpone_button));
  ColourAsCancel(postpone);
  // Cancel keeps the focus a shown warning gives its first button.
  setTabOrder(cancel, postpone);

  auto* blocking = widgets_.As<QLabel>(form_.blocking_label);
  blocking->setAlignment(Qt::AlignCenter);
  // Names and reasons come from other programs: never read as markup.
  blocking->setTextFormat(Qt::PlainText);
  // A line too long for the window ends in "..."; the whole of it is the tip.
  blocking_line_changes_ = form_.blocking_label.Subscribe([blocking](const Control& line) {
    const QString text = QString::fromStdString(line.Caption());
    blocking->setText(
        QFontMetrics(blocking->font()).elidedText(text, Qt::ElideRight, blocking->width()));
    blocking->setToolTip(text);
  });

  form_window_ = std::make_unique<FormWindow>(this, form_.window, front_layer, activation);
}

QtWarnWindow::~QtWarnWindow() = default;

void QtWarnWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  main_.Dispatch([this] { form_.window.Hide(); });
}

}  // namespace kestrune
