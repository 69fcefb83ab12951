/*
 * Puts the form on screen as a fixed-size Qt window and carries window events back to it. The
 * constructor builds a widget for each child control of the form's window, then sets looks and tab
 * order, which need those widgets to exist. From then on control events, close requests, minimise
 * and restore, show and hide, and the end-of-session query go through Dispatch into the form,
 * which takes the decisions. Minimise and restore are passed on only when the application host is
 * not changing the windows itself.
 */
#include "ui/qt/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSessionManager>
#include <QStyle>
#include <QWindowStateChangeEvent>

#include "scheduler/form_kestrune.h"
#include "ui/qt/qt_application_host.h"

namespace kestrune {
namespace {

// Sizes are in pixels rather than points, so the text keeps its proportion to the fixed pixel
// layout when the screen's DPI setting differs.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Works on a copy of the widget's palette, so the roles other than the button face keep their
// colours.
void SetFace(QWidget* widget, const QColor& face) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Button, face);
  widget->setPalette(palette);
}

}  // namespace

QIcon ApplicationIcon() {
  QIcon icon;
  // One picture per size lets Qt pick a close match instead of scaling a single one; size 16 loads
  // ":/kestrune/kestrune-16.png".
  for (int size : {16, 32, 48, 64, 128}) {
    icon.addFile(QString(":/kestrune/kestrune-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QtMainWindow::QtMainWindow(TFormKestrune& form, QtApplicationHost& host,
                           const LocaleFormats& formats)
    : form_(form),
      host_(host),
      widgets_([this](const std::function<void()>& event) { Dispatch(event); }, formats) {
  // CustomizeWindowHint drops the default decorations, so only those listed appear. There is no
  // maximise button, which suits a window of fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFixedSize(TFormKestrune::kClientWidth, TFormKestrune::kClientHeight);
  setWindowIcon(ApplicationIcon());
  setFont(PixelFont("Arial", 11));
  widgets_.SetPlainContainers({form_.RzStatusBar1.Name()});
  for (Control* control : form_.Window.Children()) widgets_.Build(*control, this);
  ApplyLook();

  std::vector<Control*> order = form_.TabOrder();
  // Links neighbours in pairs: A, B, C gives A to B, then B to C. Starting at 1 makes an empty or
  // single-entry list do nothing.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets_.WidgetOf(*order[i - 1]), widgets_.WidgetOf(*order[i]));
  }

  form_window_ = std::make_unique<FormWindow>(this, form_.Window);
  // Passing this as the context cuts the connection when the window is destroyed, so the lambda
  // never runs on a dead window.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) { CommitData(manager); });
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::Dispatch(const std::function<void()>& event) {
  form_.Dispatch(event);
}

void QtMainWindow::ApplyLook() {
  const ControlWidgets& w = widgets_;
  auto* info = w.As<QLabel>(form_.LabInfo);
  info->setAlignment(Qt::AlignCenter);
  info->setFont(PixelFont("Arial", 15, true));
  info->setStyleSheet("color: red;");
  w.As<QLabel>(form_.Label2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  w.As<QLabel>(form_.Label3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const Control* editors[] = {&form_.DateTimePicker1, &form_.DateTimePicker2, &form_.RZFenZhong};
  for (const Control* editor : editors) w.WidgetOf(*editor)->setFont(PixelFont("Arial", 12));
  w.WidgetOf(form_.RzClockStatus2)->setFont(PixelFont("MS Sans Serif", 11));

  const QColor start_face(230, 230, 221);
  SetFace(w.WidgetOf(form_.BTNStart), start_face);
  SetFace(w.WidgetOf(form_.BTNAtOnce), start_face);
  SetFace(w.WidgetOf(form_.BTNStop), QColor(244, 244, 240));

  // The pictures come from the current style. Each control listed here must have been built as a
  // push button, since the loop asks for it as one.
  const struct {
    const Button& button;
    QStyle::StandardPixmap glyph;
  } glyphs[] = {
      {form_.BTNStart, QStyle::SP_MediaPlay},
      {form_.BTNStop, QStyle::SP_MediaStop},
      {form_.BTNAtOnce, QStyle::SP_BrowserStop},
      {form_.BTNCloseScreen, QStyle::SP_ComputerIcon},
      {form_.BTNUpdate, QStyle::SP_BrowserReload},
      {form_.RzGlyphStatus1, QStyle::SP_DialogHelpButton},
      {form_.RzGlyphStatus2, QStyle::SP_DirHomeIcon},
  };
  for (const auto& glyph : glyphs) {
    auto* button = w.As<QPushButton>(glyph.button);
    button->setIcon(style()->standardIcon(glyph.glyph));
  }
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  // The form decides; when it allows, it ends the program itself.
  event->ignore();
  // With the event ignored, Qt leaves the window up, and it goes away only through what the form
  // does.
  Dispatch([this] { form_.Close(); });
}

void QtMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The host's own minimising raises the same event; without this test it would come back to the
  // form as if the user had done it.
  if (event->type() != QEvent::WindowStateChange || host_.ChangingWindows()) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if (isMinimized()) {
    // Going from minimised to normal has the minimised bit in the old state and counts as a
    // restore; going from normal to maximised matches neither branch and is not reported.
    Dispatch([this] { form_.TrayIcon1.ApplicationMinimized(); });
  } else if (change->oldState() & Qt::WindowMinimized) {
    Dispatch([this] { form_.TrayIcon1.ApplicationRestored(); });
  }
}

// The status bar clock only runs while somebody can see it.
void QtMainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Dispatch([this] { form_.SetClockPaneShown(true); });
}

void QtMainWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Dispatch([this] { form_.SetClockPaneShown(false); });
}

void QtMainWindow::CommitData(QSessionManager& manager) {
  // Asked before the confirmation box: a session manager that allows no
  // interaction gets the answer all the same.
  manager.allowsInteraction();
  bool can_close = true;
  // The answer comes back through the captured reference, so the event has to have run by the time
  // Dispatch returns. It starts as true: a form that leaves it alone lets the session end.
  Dispatch([this, &can_close] { form_.FormCloseQuery(can_close); });
  if (!can_close) manager.cancel();
}

}  // namespace kestrune
