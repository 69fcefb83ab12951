#pragma once

#include <QDateTime>
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/subscription.h"
#include "core/controls/controls.h"

namespace kestrune {

class LocaleFormats;

// Runs one user event through the owning window's error handling.
using Dispatcher = std::function<void(const std::function<void()>&)>;

// Builds a widget for each control of a window and keeps the two in step:
// the widget shows what the control holds, and what the user does to the
// widget goes to the control's User* operation through the dispatcher. The
// widget never decides anything itself; after each user event it shows the
// control's state again, so an input the control refused does not stick.
class ControlWidgets {
 public:
  ControlWidgets(Dispatcher dispatch, const LocaleFormats& formats);

  // Controls named here get a plain frame instead of a captioned group box.
  void SetPlainContainers(std::set<std::string> names) { plain_containers_ = std::move(names); }

  // The widget of `control` and, recursively, of its children, at their
  // bounds inside `parent`.
  // Labels that name a control become its buddy, so assistive technology
  // reads the label's text as the control's name.
  QWidget* Build(Control& control, QWidget* parent);

  QWidget* WidgetOf(const Control& control) const;
  template <typename W>
  W* As(const Control& control) const {
    return qobject_cast<W*>(WidgetOf(control));
  }

 private:
  QWidget* BuildTree(Control& control, QWidget* parent);
  QWidget* Create(Control& control, QWidget* parent);
  void LinkLabels();
  // Keeps a widget showing its control: once now, and after every change
  // while this object lives.
  template <typename W, typename C, typename Show>
  std::function<void()> Mirror(W* widget, C& control, Show show);
  void Dispatch(const std::function<void()>& event) { dispatch_(event); }

  Dispatcher dispatch_;
  const LocaleFormats& formats_;
  std::set<std::string> plain_containers_;
  std::map<const Control*, QWidget*> widgets_;
  // The radio buttons of each group, shown again together after a click:
  // the group's one checked button is the control's to choose.
  std::map<const Control*, std::vector<std::function<void()>>> radio_groups_;
  // The widgets live on in their window a little longer than this object;
  // they stop following their controls with it.
  std::vector<Subscription> control_changes_;
  // The widgets outlive this object inside their window (they go with the
  // window's QWidget part, after its members): the handlers that call back
  // into this object hang on it and end with it. Last, so it ends first.
  QObject lifetime_;
};

QDateTime ToQDateTime(DateTime value);
DateTime FromQDateTime(const QDateTime& value);

}  // namespace kestrune
