#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/date_time.h"
#include "core/base/subscription.h"

namespace kestrune {

class LocaleFormats;

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The state of one control of a window, as the core sees it. Front-ends mirror
// it onto real widgets (Subscribe) and report what the user does through the
// User* operations, which act only while the control is operable. Program-side
// setters follow the event rules the handlers rely on.
class Control {
 public:
  using Observer = std::function<void(const Control&)>;

  Control(std::string name, Control* parent, Bounds bounds);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }
  const Bounds& GetBounds() const { return bounds_; }
  // Front-ends place a widget once, when they build it: a window whose layout
  // follows a measured text is arranged before its widgets are built.
  void Place(Bounds bounds) { bounds_ = bounds; }

  // The control's own flags, whatever its parent's.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible and enabled, and so is every parent: the user can work it.
  bool IsOperable() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // What the control's tooltip says beyond its caption, such as why it is
  // disabled; empty for none.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // What assistive technology reads as the control's name where the caption
  // alone says too little (a day toggle's one glyph); empty: the caption.
  // Set once, before the front-end builds the control.
  const std::string& AccessibleName() const { return accessible_name_; }
  void SetAccessibleName(std::string name) { accessible_name_ = std::move(name); }

  // Called after every change of the control's state, for as long as the
  // returned handle is kept.
  Subscription Subscribe(Observer observer) { return observers_.Add(std::move(observer)); }

 protected:
  void Notify();

 private:
  std::string name_;
  Control* parent_;
  std::vector<Control*> children_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string hint_;
  std::string accessible_name_;
  SubscriberList<Observer> observers_;
};

using ControlHandler = std::function<void(Control& sender)>;

class Label : public Control {
 public:
  using Control::Control;

  // The control this label names, for assistive technology and keyboard
  // focus; null for a label of its own.
  Control* FocusControl() const { return focus_control_; }
  void SetFocusControl(Control* control) { focus_control_ = control; }

 private:
  Control* focus_control_ = nullptr;
};

class GroupBox : public Control {
 public:
  using Control::Control;
};

class StatusPane : public Control {
 public:
  using Control::Control;
};

class Button : public Control {
 public:
  using Control::Control;
  ControlHandler OnClick;
  // A click by the user; ignored unless the button is operable.
  void UserClick();
};

// Raises its click on every change of its checked state, also from the program.
class CheckBox : public Control {
 public:
  using Control::Control;
  ControlHandler OnClick;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void UserToggle();

 private:
  bool checked_ = false;
};

// A check box drawn as a button that stays pressed while it is checked: the
// same events, a narrower face for a short caption.
class ToggleButton : public CheckBox {
 public:
  using CheckBox::CheckBox;
};

// Becoming checked unchecks the radio buttons of the same parent silently and
// then raises its own click; unchecking or re-checking raises nothing.
class RadioButton : public Control {
 public:
  using Control::Control;
  ControlHandler OnClick;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void UserClick();

 private:
  void SetCheckedSilently(bool checked);
  bool checked_ = false;
};

// One date-time value; the date picker shows its date, the time picker its time
// of day. Program sets raise nothing; user changes raise OnChange.
class DateTimePicker : public Control {
 public:
  enum class Kind { kDate, kTime };
  DateTimePicker(std::string name, Control* parent, Bounds bounds, Kind kind, DateTime initial);
  ControlHandler OnChange;
  Kind GetKind() const { return kind_; }
  DateTime Value() const { return value_; }
  void SetValue(DateTime value);
  // The new date replaces the whole-day part; the time of day stays.
  void SetDate(DateTime date);
  // The new time of day replaces the fraction; the date stays.
  void SetTime(DateTime time);
  void UserSetValue(DateTime value);
  // What the user set in the picker, which shows one part of the value: a
  // date picker takes the date of `shown`, a time picker its time of day, and
  // the other part stays.
  void UserSetShown(DateTime shown);

 private:
  Kind kind_;
  DateTime value_;
};

// Whole-number edit box with bounds applied when it loses the focus, display
// format ",0;(,0)" and a change event on every change of its text.
class NumericEdit : public Control {
 public:
  NumericEdit(std::string name, Control* parent, Bounds bounds, const LocaleFormats& formats,
              std::int32_t minimum, std::int32_t maximum, std::int32_t initial);
  ControlHandler OnChange;

  const std::string& Text() const { return text_; }
  std::int32_t Minimum() const { return minimum_; }
  std::int32_t Maximum() const { return maximum_; }

  // The value rounded to a whole number; an empty text first becomes the minimum
  // (which raises OnChange).
  std::int32_t IntValue();
  // Raises OnChange when the value differs from the shown one.
  void SetIntValue(std::int32_t value);
  // The display text of a value: digit grouping, negatives in parentheses.
  std::string FormatValue(std::int32_t value) const;
  // True for the characters the editor accepts as typed.
  bool AcceptsText(const std::string& text) const;

  // What the user typed; refused (false) when it holds characters the editor
  // does not accept.
  bool UserSetText(const std::string& text);
  // Leaving the editor clamps the value to its bounds and rewrites the text.
  void UserLeave();

 private:
  void SetText(const std::string& text);
  std::int64_t ParseText(const std::string& text) const;

  const LocaleFormats& formats_;
  std::int32_t minimum_;
  std::int32_t maximum_;
  std::string text_;
};

// One line of free text. The program's sets raise nothing; the user's
// changes raise OnChange.
class TextEdit : public Control {
 public:
  using Control::Control;
  ControlHandler OnChange;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // Ignored unless the edit is operable.
  void UserSetText(const std::string& text);

 private:
  std::string text_;
};

class ProgressBar : public Control {
 public:
  ProgressBar(std::string name, Control* parent, Bounds bounds, int minimum, int maximum);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  void SetPosition(int position);

 private:
  int minimum_;
  int maximum_;
  int position_;
};

// A top-level window: caption, client size and whether it is shown.
class Form : public Control {
 public:
  Form(std::string name, int client_width, int client_height, std::string caption);
  // Make it visible and bring it to the front.
  void Show();
  void Hide();
  // How many times Show asked to be brought to the front; front-ends act when it grows.
  int FrontRequests() const { return front_requests_; }

 private:
  int front_requests_ = 0;
};

}  // namespace kestrune
