#include "linux/views/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "core/controls/caption_fit.h"
#include "core/program/main_form.h"
#include "linux/services/qt_application_host.h"
#include "linux/views/glyphs.h"
#include "linux/views/hot_track_button.h"
#include "linux/views/main_window_fonts.h"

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

QtMainWindow::QtMainWindow(MainForm& form, QtApplicationHost& host, const LocaleFormats& formats)
    : form_(form),
      host_(host),
      widgets_([this](const std::function<void()>& event) { Dispatch(event); }, formats) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // Laid out before the widgets are built: a caption longer than the design's
  // widens its column and the window.
  FitCaptions(form_, [this](const Control& control, const std::string& caption) {
    return MainWindowCaptionWidth(form_, control, caption);
  });
  const Bounds client = form_.window.GetBounds();
  setFixedSize(client.width, client.height);
  // The icon is painted at four sizes for the window manager: that can wait
  // until the window itself has been painted.
  after_first_paint_.push_back([this] { setWindowIcon(ApplicationIcon()); });
  setFont(MainWindowFont(form_, form_.window));
  widgets_.SetPlainContainers({form_.status_bar.Name()});
  for (Control* control : form_.window.Children()) widgets_.Build(*control, this);
  ApplyLook();
  std::vector<Control*> order = form_.TabOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets_.WidgetOf(*order[i - 1]), widgets_.WidgetOf(*order[i]));
  }

  form_window_ = std::make_unique<FormWindow>(this, form_.window);
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) { CommitData(manager); });
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::Dispatch(const std::function<void()>& event) {
  form_.Dispatch(event);
}

void QtMainWindow::ApplyLook() {
  const ControlWidgets& w = widgets_;
  auto* info = w.As<QLabel>(form_.countdown_label);
  // A moment's line on its first row, a long list of conditions wrapped onto
  // the rows below it.
  info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  info->setWordWrap(true);
  SetTextColour(info, Qt::red);
  w.As<QLabel>(form_.date_label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  w.As<QLabel>(form_.time_label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const Control* own_fonts[] = {&form_.countdown_label, &form_.date_picker, &form_.time_picker,
                                &form_.minutes_edit, &form_.clock_pane};
  for (const Control* own_font : own_fonts) {
    w.WidgetOf(*own_font)->setFont(MainWindowFont(form_, *own_font));
  }

  const QColor start_face(230, 230, 221);
  SetFace(w.WidgetOf(form_.start_button), start_face);
  SetFace(w.WidgetOf(form_.shut_down_now_button), start_face);
  SetFace(w.WidgetOf(form_.stop_button), QColor(244, 244, 240));
  for (const Button* button : {&form_.start_button, &form_.stop_button, &form_.shut_down_now_button,
                               &form_.update_button, &form_.screen_off_button}) {
    auto* widget = dynamic_cast<HotTrackButton*>(w.WidgetOf(*button));
    widget->SetHighlightColour(QColor(106, 141, 244));
    widget->SetHotTrackColour(QColor(255, 199, 60));
  }

  const struct {
    const Button& button;
    Glyph glyph;
  } glyphs[] = {
      {form_.start_button, Glyph::kStart},
      {form_.stop_button, Glyph::kStop},
      {form_.shut_down_now_button, Glyph::kAtOnce},
      {form_.screen_off_button, Glyph::kCloseScreen},
      {form_.update_button, Glyph::kUpdate},
      {form_.help_pane, Glyph::kHelp},
      {form_.home_pane, Glyph::kHome},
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
    Dispatch([this] { form_.tray.ApplicationMinimized(); });
  } else if ((change->oldState() & Qt::WindowMinimized) && isVisible()) {
    // Only a window on screen is restored by the user. Once the program has
    // hidden it, window managers report it withdrawn (xfwm4 as a change
    // from minimised to normal): it stays hidden until the program itself
    // brings it back.
    Dispatch([this] { form_.tray.ApplicationRestored(); });
  }
}

// The status bar clock only runs while somebody can see it.
void QtMainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt's report of a hidden window that the window manager calls restored.
  if (!isVisible()) return;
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

void QtMainWindow::CommitData(QSessionManager&) {
  // The session's end is the user's or the system's choice: granted without
  // a question and without asking the session manager for interaction.
  Dispatch([this] { form_.EndSessionQuery(); });
}

}  // namespace kestrune
