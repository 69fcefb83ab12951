#include "linux/views/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "core/schedule/form_kestrune.h"
#include "linux/views/fonts.h"
#include "linux/views/glyphs.h"
#include "linux/views/hot_track_button.h"
#include "linux/services/qt_application_host.h"

namespace kestrune {
namespace {

// Through the palette: a style sheet would bring in Qt's style-sheet engine,
// which costs start-up time and memory for one colour.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void SetFace(QWidget* widget, const QColor& face) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Button, face);
  widget->setPalette(palette);
}

}  // namespace

QIcon ApplicationIcon() {
  return GlyphIcon(Glyph::kApplication);
}

QtMainWindow::QtMainWindow(TFormKestrune& form, QtApplicationHost& host,
                           const LocaleFormats& formats)
    : form_(form),
      host_(host),
      widgets_([this](const std::function<void()>& event) { Dispatch(event); }, formats) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFixedSize(TFormKestrune::kClientWidth, TFormKestrune::kClientHeight);
  // The icon is painted at four sizes for the window manager: that can wait
  // until the window itself has been painted.
  after_first_paint_.push_back([this] { setWindowIcon(ApplicationIcon()); });
  setFont(InterfaceFont("Arial", 11));
  widgets_.SetPlainContainers({form_.RzStatusBar1.Name()});
  for (Control* control : form_.Window.Children()) widgets_.Build(*control, this);
  ApplyLook();
  std::vector<Control*> order = form_.TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets_.WidgetOf(*order[i - 1]), widgets_.WidgetOf(*order[i]));
  }

  form_window_ = std::make_unique<FormWindow>(this, form_.Window);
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
  info->setFont(InterfaceFont("Arial", 15, true));
  SetTextColour(info, Qt::red);
  w.As<QLabel>(form_.Label2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  w.As<QLabel>(form_.Label3)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const Control* editors[] = {&form_.DateTimePicker1, &form_.DateTimePicker2, &form_.RZFenZhong};
  for (const Control* editor : editors) w.WidgetOf(*editor)->setFont(InterfaceFont("Arial", 12));
  w.WidgetOf(form_.RzClockStatus2)->setFont(InterfaceFont("MS Sans Serif", 11));

  const QColor start_face(230, 230, 221);
  SetFace(w.WidgetOf(form_.BTNStart), start_face);
  SetFace(w.WidgetOf(form_.BTNAtOnce), start_face);
  SetFace(w.WidgetOf(form_.BTNStop), QColor(244, 244, 240));
  for (const Button* button : {&form_.BTNStart, &form_.BTNStop, &form_.BTNAtOnce, &form_.BTNUpdate,
                               &form_.BTNCloseScreen}) {
    auto* widget = dynamic_cast<HotTrackButton*>(w.WidgetOf(*button));
    widget->SetHighlightColour(QColor(106, 141, 244));
    widget->SetHotTrackColour(QColor(255, 199, 60));
  }

  const struct {
    const Button& button;
    Glyph glyph;
  } glyphs[] = {
      {form_.BTNStart, Glyph::kStart},      {form_.BTNStop, Glyph::kStop},
      {form_.BTNAtOnce, Glyph::kAtOnce},    {form_.BTNCloseScreen, Glyph::kCloseScreen},
      {form_.BTNUpdate, Glyph::kUpdate},    {form_.RzGlyphStatus1, Glyph::kHelp},
      {form_.RzGlyphStatus2, Glyph::kHome},
  };
  for (const auto& glyph : glyphs) {
    w.As<QPushButton>(glyph.button)->setIcon(GlyphIcon(glyph.glyph));
  }
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  // The form decides; when it allows, it ends the program itself.
  event->ignore();
  Dispatch([this] { form_.Close(); });
}

void QtMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || host_.ChangingWindows()) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if (isMinimized()) {
    Dispatch([this] { form_.TrayIcon1.ApplicationMinimized(); });
  } else if (change->oldState() & Qt::WindowMinimized) {
    Dispatch([this] { form_.TrayIcon1.ApplicationRestored(); });
  }
}

// The status bar clock only runs while somebody can see it.
void QtMainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Dispatch([this] { form_.SetClockPaneShown(true); });
  // Shown minimised, as its taskbar button: no paint comes.
  if (isMinimized()) RunAfterFirstPaint();
}

void QtMainWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Dispatch([this] { form_.SetClockPaneShown(false); });
  // Hidden before it was ever painted: nothing to wait for any more.
  RunAfterFirstPaint();
}

void QtMainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // After the paint has reached the screen: the backing store is flushed
  // once every widget has painted.
  QTimer::singleShot(0, this, [this] { RunAfterFirstPaint(); });
}

void QtMainWindow::AfterFirstPaint(std::function<void()> work) {
  if ((painted_ && after_first_paint_.empty()) || !isVisible() || isMinimized()) {
    work();
    return;
  }
  after_first_paint_.push_back(std::move(work));
}

void QtMainWindow::RunAfterFirstPaint() {
  painted_ = true;
  std::vector<std::function<void()>> work;
  work.swap(after_first_paint_);
  for (const auto& step : work) step();
}

void QtMainWindow::CommitData(QSessionManager& manager) {
  // Asked before the confirmation box: a session manager that allows no
  // interaction gets the answer all the same.
  manager.allowsInteraction();
  bool can_close = true;
  Dispatch([this, &can_close] { form_.FormCloseQuery(can_close); });
  if (!can_close) manager.cancel();
}

}  // namespace kestrune
