// In every language the program speaks, each caption of the main and the
// warning window fits its widget in the font the widget draws it with, and
// no two shown widgets of one parent overlap, in each state the windows show.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "linux/views/warn_window.h"
#include "tests/linux/views/qt_form_fixture.h"
#include "tests/support/window_states.h"

namespace kestrune {
namespace {

int Advance(const QWidget* widget, const QString& text) {
  return QFontMetrics(widget->font()).horizontalAdvance(text);
}

// The text a widget shows and the pixels it leaves for it; an empty text
// for a widget that shows none.
struct Room {
  QString text;
  int width = 0;
};

Room RoomOf(const QWidget* widget) {
  const QStyle* style = widget->style();
  if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
    return {box->text(), box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)};
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
    return {radio->text(), radio->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    // The icon and Qt's gap before the text, inside the button's frame.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {button->text(),
            button->width() - icon - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth)};
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    // The title sits on the frame's top line, 8 pixels in, with 2 pixels of
    // clear line on each side of it.
    return {group->title(), group->width() - 12};
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return {label->text(), label->width() - 2 * label->frameWidth()};
  }
  return {};
}

// What is wrong among `parent`'s shown children: captions cut off, siblings
// on top of each other or out of their parent.
void CheckChildren(const ControlWidgets& widgets, const Control& parent, const std::string& where) {
  const QWidget* parent_widget = widgets.WidgetOf(parent);
  std::vector<const QWidget*> shown;
  for (const Control* child : parent.Children()) {
    const QWidget* widget = widgets.WidgetOf(*child);
    if (widget->isHidden()) continue;
    const Room room = RoomOf(widget);
    const auto* wrapping = qobject_cast<const QLabel*>(widget);
    if (wrapping != nullptr && wrapping->wordWrap() && !room.text.isEmpty()) {
      // A wrapping label's text may take as many rows as its height holds.
      const QRect needed = QFontMetrics(widget->font())
                               .boundingRect(QRect(0, 0, room.width, 10000),
                                             Qt::TextWordWrap | wrapping->alignment(), room.text);
      EXPECT_LE(needed.height(), wrapping->height() - 2 * wrapping->frameWidth())
          << where << ": \"" << room.text.toStdString() << "\" is cut off below";
      EXPECT_LE(needed.width(), room.width)
          << where << ": \"" << room.text.toStdString() << "\" has a word too long for a row";
    } else if (!room.text.isEmpty()) {
      EXPECT_LE(Advance(widget, room.text), room.width)
          << where << ": \"" << room.text.toStdString() << "\" is cut off";
    }
    // An empty label draws nothing: the design lays the countdown line under
    // the action group it takes turns with.
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label != nullptr && label->text().isEmpty() && label->frameWidth() == 0) continue;
    for (const QWidget* other : shown) {
      EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
          << where << ": " << child->Name() << " overlaps " << other->objectName().toStdString();
    }
    shown.push_back(widget);
    const QRect inside = parent_widget ? parent_widget->rect() : widget->parentWidget()->rect();
    EXPECT_TRUE(inside.contains(widget->geometry()))
        << where << ": " << child->Name() << " sticks out of its parent";
    CheckChildren(widgets, *child, where);
  }
}

TEST(CaptionWidthsTest, EveryCaptionFitsInEveryLanguage) {
  for (const SpokenLanguage& language : kSpokenLanguages) {
    QtFormFixture f;
    f.languages = {language.tag};
    f.Start();
    MainForm& form = *f.form;
    form.window.Show();
    QtWarnWindow warn_window(*f.warn, form, f.locale);
    ASSERT_EQ(f.Widget<QPushButton>(form.start_button)->text(),
              QString::fromUtf8(language.start_caption));

    std::vector<WindowState> states = MainWindowStates(form, f.timers);
    // The conditions' two rows, every box ticked, between the date and the
    // countdown: entered from the one and left for the other.
    states.insert(states.begin() + 1,
                  {"condition mode", [&form] {
                     form.Dispatch([&form] {
                       form.condition_mode_button.UserClick();
                       for (CheckBox* box : {&form.wait_program_box, &form.wait_away_box,
                                             &form.wait_playback_box, &form.wait_quiet_box})
                         box->UserToggle();
                     });
                   }});
    for (const WindowState& state : states) {
      state.enter();
      const std::string where = std::string(language.tag) + ", " + state.name;
      EXPECT_EQ(f.window->size(),
                QSize(form.window.GetBounds().width, form.window.GetBounds().height))
          << where;
      CheckChildren(f.window->Widgets(), form.window, where);
    }
    EXPECT_EQ(form.settings.wait_for, 15) << "every condition was shown";
    ASSERT_TRUE(form.GetSchedule().Status().armed) << language.tag;

    // The longest line under the options: every condition awaited at once.
    f.harness.conditions.processes.Run(4242, "thunderbird");
    form.Dispatch([&form] {
      form.stop_button.UserClick();
      form.condition_mode_button.UserClick();
      form.program_edit.UserSetText("thunderbird");
      form.quiet_cpu_edit.UserSetText("10");
      form.quiet_network_edit.UserSetText("64");
      form.start_button.UserClick();
    });
    f.timers.Advance(1000);
    ASSERT_TRUE(form.GetSchedule().Status().armed) << language.tag << ": waiting for conditions";
    form.tray.RestoreFromTray();
    CheckChildren(f.window->Widgets(), form.window,
                  std::string(language.tag) + ", waiting for conditions");

    form.settings.command = kWidestCommand;
    for (const ActionEntry& action : ActionTable()) {
      OpenWarningCount(*f.warn, action.kind);
      CheckChildren(warn_window.Widgets(), f.warn->window,
                    std::string(language.tag) + ", warning of " + std::string(action.command_name));
    }
  }
}

}  // namespace
}  // namespace kestrune
