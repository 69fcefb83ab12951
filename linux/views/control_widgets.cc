/*
 * Builds a tree of Qt widgets from the program's tree of controls and keeps the two alike. The
 * control decides: Mirror copies its state into the widget at once and again when the control
 * reports a change, with the widget's signals blocked so that the copy is not taken for user
 * input. User input goes the other way, through Dispatch to a User method of the control, and the
 * input widgets are then synced to show what the control made of it. The callbacks hold plain
 * pointers, so controls and widgets must live as long as these can run.
 */
#include "linux/views/control_widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>

#include "core/base/locale_formats.h"
#include "linux/services/qt_locale_formats.h"
#include "linux/views/hot_track_button.h"
#include "linux/views/status_pane_label.h"

namespace kestrune {
namespace {

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

void ShowCommonState(QWidget* widget, const Control& control) {
  widget->setVisible(control.Visible());
  widget->setEnabled(control.Enabled());
}

// Runs `action` when the widget loses the keyboard focus.
class FocusOutFilter : public QObject {
 public:
  FocusOutFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Runs before the widget itself sees the event. The base class then returns false, so the
    // widget still handles the loss of focus.
    if (event->type() == QEvent::FocusOut) action_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

// A group box with a flat medium-grey frame and its caption on the frame's
// top line. Painted here: the desktop style draws a raised frame from an
// image file whose loading makes Qt try every image plugin.
class FlatGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = title();
    // The frame starts at half the caption's height, so its line runs through the middle of the
    // text. With a height of 100 and a font height of 16, `line` is 8 and the rectangle 91 high;
    // drawRect's outline reaches one pixel further, to row 99, the last one.
    const int line = caption.isEmpty() ? 0 : metrics.height() / 2;
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(QRect(0, line, width() - 1, height() - 1 - line));
    if (caption.isEmpty()) return;
    const int left = 8;
    const QRect text(left, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    // Painted over the finished frame, which opens a gap in its line for the caption.
    painter.fillRect(text, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
};

}  // namespace

// Returns the function that copies the control into the widget, for handlers that must show the
// control again after user input. `show` adds what is particular to one kind of widget; visibility
// and the enabled state are copied for every kind.
template <typename W, typename C, typename Show>
std::function<void()> ControlWidgets::Mirror(W* widget, C& control, Show show) {
  std::function<void()> sync = [widget, &control, show] {
    QSignalBlocker block(widget);
    ShowCommonState(widget, control);
    show(widget, control);
  };
  control_changes_.push_back(control.Subscribe([sync](const Control&) { sync(); }));
  sync();
  return sync;
}

QDateTime ToQDateTime(DateTime value) {
  const CivilDate date = DecodeDate(value);
  const CivilTime time = DecodeTime(value);
  return QDateTime(QDate(date.year, date.month, date.day),
                   QTime(time.hour, time.minute, time.second, time.millisecond));
}

DateTime FromQDateTime(const QDateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  return EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second(), time.msec());
}

ControlWidgets::ControlWidgets(Dispatcher dispatch, const LocaleFormats& formats)
    : dispatch_(std::move(dispatch)), formats_(formats) {}

QWidget* ControlWidgets::Build(Control& control, QWidget* parent) {
  QWidget* widget = BuildTree(control, parent);
  // Only once the whole tree is built: a label may name a control that comes later and has no
  // widget before then.
  LinkLabels();
  return widget;
}

// The order of Children() becomes Qt's stacking order and its default tab order, as the widgets
// are created in it.
QWidget* ControlWidgets::BuildTree(Control& control, QWidget* parent) {
  QWidget* widget = Create(control, parent);
  widget->setObjectName(Text(control.Name()));
  if (!control.AccessibleName().empty()) widget->setAccessibleName(Text(control.AccessibleName()));
  const Bounds& bounds = control.GetBounds();
  // Set once, relative to the parent widget. A sync does not touch the geometry, so later changes
  // of the bounds are not followed here.
  widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  widgets_[&control] = widget;
  for (Control* child : control.Children()) BuildTree(*child, widget);
  return widget;
}

void ControlWidgets::LinkLabels() {
  for (const auto& [control, widget] : widgets_) {
    const auto* label = dynamic_cast<const Label*>(control);
    if (!label || !label->FocusControl()) continue;
    if (auto* shown = qobject_cast<QLabel*>(widget))
      shown->setBuddy(WidgetOf(*label->FocusControl()));
  }
}

QWidget* ControlWidgets::WidgetOf(const Control& control) const {
  const auto found = widgets_.find(&control);
  return found == widgets_.end() ? nullptr : found->second;
}

// The first cast that fits decides, so a control type derived from another one tested here must
// come before its base. A kind without a branch ends as the bare frame at the bottom, with no
// caption and no input.
QWidget* ControlWidgets::Create(Control& control, QWidget* parent) {
  if (auto* toggle = dynamic_cast<ToggleButton*>(&control)) {
    // Checkable, so assistive technology reads it as a toggle and its state.
    auto* widget = new QPushButton(parent);
    widget->setCheckable(true);
    auto sync = Mirror(widget, *toggle, [](QPushButton* w, const ToggleButton& c) {
      w->setText(Text(c.Caption()));
      w->setChecked(c.Checked());
    });
    // lifetime_ is the context object: once it is destroyed the connection is gone, and the
    // captured `this` is no longer used.
    QObject::connect(widget, &QPushButton::toggled, &lifetime_, [this, toggle, sync](bool on) {
      // A click on an unchecked button arrives with `on` true while the control still says false,
      // so the control is toggled. Were they equal already, toggling would turn the control away
      // from what is shown.
      if (on != toggle->Checked()) Dispatch([toggle] { toggle->UserToggle(); });
      sync();
    });
    return widget;
  }
  if (auto* check_box = dynamic_cast<CheckBox*>(&control)) {
    auto* widget = new QCheckBox(parent);
    auto sync = Mirror(widget, *check_box, [](QCheckBox* w, const CheckBox& c) {
      w->setText(Text(c.Caption()));
      w->setChecked(c.Checked());
      // Why a box is disabled (the administrator, a session that cannot
      // tell): a box's caption says what it is, so only the reason is shown.
      w->setToolTip(Text(c.Hint()));
    });
    // Toggled, not clicked: the keyboard and assistive technology change the
    // box without a click.
    QObject::connect(widget, &QCheckBox::toggled, &lifetime_, [this, check_box, sync](bool on) {
      if (on != check_box->Checked()) Dispatch([check_box] { check_box->UserToggle(); });
      sync();
    });
    return widget;
  }
  if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    // Exclusive, as assistive technology expects of radio buttons (it reads
    // the role from it); which one is checked is still the control's choice.
    auto* widget = new QRadioButton(parent);
    auto sync = Mirror(widget, *radio, [](QRadioButton* w, const RadioButton& c) {
      w->setText(Text(c.Caption()));
      w->setToolTip(Text(c.Hint()));  // as a box's
      if (w->isChecked() && !c.Checked()) {
        // An exclusive group keeps its checked button: the control may have
        // none checked (a hand-edited action kind).
        w->setAutoExclusive(false);
        w->setChecked(false);
        w->setAutoExclusive(true);
      } else {
        w->setChecked(c.Checked());
      }
    });
    std::vector<std::function<void()>>& group = radio_groups_[radio->Parent()];
    group.push_back(sync);
    // Toggled on by a click, the keyboard or assistive technology; the
    // button it took the check from is shown again with the whole group.
    QObject::connect(widget, &QRadioButton::toggled, &lifetime_,
                     [this, radio, parent = radio->Parent()](bool on) {
                       // One click toggles two buttons: the one losing the check reports `on`
                       // false and is skipped, so only the newly checked one sends a UserClick.
                       if (!on || radio->Checked()) return;
                       Dispatch([radio] { radio->UserClick(); });
                       // Looked up at the time of the click, so buttons built after this one are
                       // shown again too.
                       for (const auto& show : radio_groups_[parent]) show();
                     });
    return widget;
  }
  if (auto* button = dynamic_cast<Button*>(&control)) {
    auto* widget = new HotTrackButton(parent);
    Mirror(widget, *button, [](QPushButton* w, const Button& c) {
      w->setText(Text(c.Caption()));
      w->setToolTip(c.Hint().empty() ? Text(c.Caption()) : Text(c.Caption() + "\n" + c.Hint()));
    });
    QObject::connect(widget, &QPushButton::clicked, &lifetime_,
                     [this, button] { Dispatch([button] { button->UserClick(); }); });
    return widget;
  }
  if (auto* picker = dynamic_cast<DateTimePicker*>(&control)) {
    const bool date = picker->GetKind() == DateTimePicker::Kind::kDate;
    QDateTimeEdit* widget = date ? static_cast<QDateTimeEdit*>(new QDateEdit(parent))
                                 : static_cast<QDateTimeEdit*>(new QTimeEdit(parent));
    widget->setCalendarPopup(date);
    const LocaleFormats& formats = formats_;
    auto sync =
        Mirror(widget, *picker, [date, &formats](QDateTimeEdit* w, const DateTimePicker& c) {
          // The regional settings are asked at every use.
          const QString format =
              CorePatternToQtFormat(date ? formats.ShortDatePattern() : formats.LongTimePattern());
          if (w->displayFormat() != format) w->setDisplayFormat(format);
          // Re-setting the shown value would move the cursor while the user types.
          const QDateTime wanted = ToQDateTime(c.Value());
          // Only the half this picker shows is compared: a date picker at 1 May 08:00 is left
          // alone when the control moves to 1 May 09:30.
          if (date ? w->date() != wanted.date() : w->time() != wanted.time())
            w->setDateTime(wanted);
        });
    QObject::connect(widget, &QDateTimeEdit::dateTimeChanged, &lifetime_,
                     [this, picker, sync](const QDateTime& shown) {
                       const DateTime edited = FromQDateTime(shown);
                       Dispatch([picker, edited] { picker->UserSetShown(edited); });
                       sync();
                     });
    return widget;
  }
  if (auto* edit = dynamic_cast<NumericEdit*>(&control)) {
    auto* widget = new QLineEdit(parent);
    widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto sync = Mirror(widget, *edit, [](QLineEdit* w, const NumericEdit& c) {
      const QString text = Text(c.Text());
      if (w->text() == text) return;
      const int cursor = w->cursorPosition();
      w->setText(text);
      // setText puts the cursor at the end, so its old place is restored, cut to the new length:
      // cursor 4 in "1234" becomes 2 when the control holds "12".
      w->setCursorPosition(qMin(cursor, static_cast<int>(text.size())));
    });
    // Changed, not edited: assistive technology sets the text without typing.
    QObject::connect(widget, &QLineEdit::textChanged, &lifetime_,
                     [this, edit, sync](const QString& typed) {
                       const std::string text = typed.toStdString();
                       if (text != edit->Text())
                         Dispatch([edit, text] { edit->UserSetText(text); });
                       sync();
                     });
    // Owned by lifetime_, not by the edit, so the filter goes when lifetime_ does and Qt stops
    // calling it. The sync after UserLeave shows the text the control holds once typing is over.
    widget->installEventFilter(new FocusOutFilter(&lifetime_, [this, edit, sync] {
      Dispatch([edit] { edit->UserLeave(); });
      sync();
    }));
    return widget;
  }
  if (auto* edit = dynamic_cast<TextEdit*>(&control)) {
    auto* widget = new QLineEdit(parent);
    auto sync = Mirror(widget, *edit, [](QLineEdit* w, const TextEdit& c) {
      const QString text = Text(c.Text());
      // After a keystroke the control took as it was, the texts agree and the cursor stays;
      // setText would move it to the end.
      if (w->text() != text) w->setText(text);
    });
    // Changed, not edited: assistive technology sets the text without typing.
    QObject::connect(widget, &QLineEdit::textChanged, &lifetime_,
                     [this, edit, sync](const QString& typed) {
                       const std::string text = typed.toStdString();
                       if (text != edit->Text())
                         Dispatch([edit, text] { edit->UserSetText(text); });
                       sync();
                     });
    return widget;
  }
  if (auto* bar = dynamic_cast<ProgressBar*>(&control)) {
    auto* widget = new QProgressBar(parent);
    widget->setTextVisible(false);
    Mirror(widget, *bar, [](QProgressBar* w, const ProgressBar& c) {
      // The range goes first, as QProgressBar ignores a value outside it. On the way from 0 to 100
      // at position 100 to 0 to 300 at position 250, setting the value first would leave the bar
      // at 100.
      w->setRange(c.Minimum(), c.Maximum());
      w->setValue(c.Position());
    });
    return widget;
  }
  if (dynamic_cast<Label*>(&control) || dynamic_cast<StatusPane*>(&control)) {
    QLabel* widget = nullptr;
    if (dynamic_cast<StatusPane*>(&control)) {
      const Bounds& bounds = control.GetBounds();
      widget = new StatusPaneLabel(QSize(bounds.width, bounds.height), parent);
    } else {
      widget = new QLabel(parent);
      // By default QLabel guesses the format, and a caption that looks like markup would be
      // rendered instead of shown as written.
      widget->setTextFormat(Qt::PlainText);
    }
    Mirror(widget, control, [](QLabel* w, const Control& c) { w->setText(Text(c.Caption())); });
    return widget;
  }
  // A group box named in plain_containers_ falls through to the frame below: its children still
  // get a parent widget, but no outline or title is drawn.
  if (dynamic_cast<GroupBox*>(&control) && !plain_containers_.count(control.Name())) {
    auto* widget = new FlatGroupBox(parent);
    Mirror(widget, control, [](QGroupBox* w, const Control& c) { w->setTitle(Text(c.Caption())); });
    return widget;
  }
  auto* widget = new QFrame(parent);
  // The empty `show` still leaves Mirror copying visibility and the enabled state, which Qt
  // extends to the children of the frame.
  Mirror(widget, control, [](QFrame*, const Control&) {});
  return widget;
}

}  // namespace kestrune
