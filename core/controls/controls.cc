#include "core/controls/controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/locale_formats.h"

namespace kestrune {

// The parent lists its children by plain pointer, in the order of their construction, and does not
// own them.
Control::Control(std::string name, Control* parent, Bounds bounds)
    : name_(std::move(name)), parent_(parent), bounds_(bounds) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Notify();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Notify();
}

bool Control::IsOperable() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void Control::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Notify();
}

void Control::SetHint(const std::string& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  Notify();
}

void Control::Notify() {
  observers_.ForEach([this](const Observer& observer) { observer(*this); });
}

void Button::UserClick() {
  if (IsOperable() && OnClick) OnClick(*this);
}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Notify();
  if (OnClick) OnClick(*this);
}

void CheckBox::UserToggle() {
  if (IsOperable()) SetChecked(!checked_);
}

void TextEdit::SetText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  Notify();
}

void TextEdit::UserSetText(const std::string& text) {
  if (!IsOperable() || text_ == text) return;
  SetText(text);
  if (OnChange) OnChange(*this);
}

void RadioButton::SetCheckedSilently(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Notify();
}

// Siblings are cleared before this button is set, so observers never see two checked at once. The
// click is raised for a set by the program too.
void RadioButton::SetChecked(bool checked) {
  if (!checked) {
    SetCheckedSilently(false);
    return;
  }
  if (checked_) return;
  if (Parent() != nullptr) {
    for (Control* sibling : Parent()->Children()) {
      if (sibling == this) continue;
      if (auto* radio = dynamic_cast<RadioButton*>(sibling)) radio->SetCheckedSilently(false);
    }
  }
  SetCheckedSilently(true);
  if (OnClick) OnClick(*this);
}

void RadioButton::UserClick() {
  if (IsOperable() && !checked_) SetChecked(true);
}

DateTimePicker::DateTimePicker(std::string name, Control* parent, Bounds bounds, Kind kind,
                               DateTime initial)
    : Control(std::move(name), parent, bounds), kind_(kind), value_(initial) {}

void DateTimePicker::SetValue(DateTime value) {
  if (value_ == value) return;
  value_ = value;
  Notify();
}

void DateTimePicker::SetDate(DateTime date) {
  SetValue(CombineDateAndTime(date, value_));
}

void DateTimePicker::SetTime(DateTime time) {
  SetValue(CombineDateAndTime(value_, time));
}

// Raises OnChange even when the value is the same as before, unlike the notification inside
// SetValue.
void DateTimePicker::UserSetValue(DateTime value) {
  if (!IsOperable()) return;
  SetValue(value);
  if (OnChange) OnChange(*this);
}

void DateTimePicker::UserSetShown(DateTime shown) {
  UserSetValue(kind_ == Kind::kDate ? CombineDateAndTime(shown, value_)
                                    : CombineDateAndTime(value_, shown));
}

// formats_ has to be initialized before text_, because FormatValue reads it. The initial value is
// shown as given, without clamping.
NumericEdit::NumericEdit(std::string name, Control* parent, Bounds bounds,
                         const LocaleFormats& formats, std::int32_t minimum, std::int32_t maximum,
                         std::int32_t initial)
    : Control(std::move(name), parent, bounds),
      formats_(formats),
      minimum_(minimum),
      maximum_(maximum),
      text_(FormatValue(initial)) {}

std::string NumericEdit::FormatValue(std::int32_t value) const {
  const bool negative = value < 0;
  // Widened to 64 bits before negating, since the smallest 32-bit value has no positive
  // counterpart.
  std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(value)
                                               : static_cast<std::int64_t>(value));
  const std::string separator = formats_.ThousandSeparator();
  if (!separator.empty()) {
    // Works from the right, so an insertion does not move the positions still to come: 1234567
    // with "," becomes "1234,567", then "1,234,567".
    for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3) {
      digits.insert(static_cast<std::size_t>(pos), separator);
    }
  }
  return negative ? "(" + digits + ")" : digits;
}

// Checks characters, not form: parentheses may stand anywhere and unpaired, a sign only in front.
// The separator is compared as a whole because it may be longer than one byte.
bool NumericEdit::AcceptsText(const std::string& text) const {
  const std::string separator = formats_.ThousandSeparator();
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '(' || c == ')') {
      ++i;
    } else if ((c == '-' || c == '+') && i == 0) {
      ++i;
    } else if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
      // The grouping the display format put in stays editable.
      i += separator.size();
    } else {
      return false;
    }
  }
  return true;
}

// Skips whatever is neither a digit nor a minus or opening parenthesis, so "(1,234)" gives -1234
// and a text without digits gives 0. The cap leaves room for the next multiplication by ten.
std::int64_t NumericEdit::ParseText(const std::string& text) const {
  bool negative = false;
  std::int64_t value = 0;
  for (char c : text) {
    if (c == '-' || c == '(') negative = true;
    if (c >= '0' && c <= '9') {
      // Saturate: anything this long is far outside every bound anyway.
      value = std::min<std::int64_t>(value * 10 + (c - '0'),
                                     std::numeric_limits<std::int64_t>::max() / 20);
    }
  }
  return negative ? -value : value;
}

// Not const, as reading an empty editor rewrites its text and can run OnChange.
std::int32_t NumericEdit::IntValue() {
  if (text_.empty()) SetText(FormatValue(minimum_));
  const std::int64_t value = ParseText(text_);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void NumericEdit::SetIntValue(std::int32_t value) {
  // Compares values, not texts: "007" stays as typed when 7 is set. An empty text is always
  // replaced.
  if (!text_.empty() && ParseText(text_) == value) return;
  SetText(FormatValue(value));
}

void NumericEdit::SetText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  Notify();
  if (OnChange) OnChange(*this);
}

bool NumericEdit::UserSetText(const std::string& text) {
  if (!IsOperable() || !AcceptsText(text)) return false;
  SetText(text);
  return true;
}

// The text is rewritten in display format even when the value is within bounds, so with "," as
// separator a typed "1234" becomes "1,234" and raises OnChange.
void NumericEdit::UserLeave() {
  const std::int32_t value = std::clamp(IntValue(), minimum_, maximum_);
  SetText(FormatValue(value));
}

ProgressBar::ProgressBar(std::string name, Control* parent, Bounds bounds, int minimum, int maximum)
    : Control(std::move(name), parent, bounds),
      minimum_(minimum),
      maximum_(maximum),
      position_(minimum) {}

// Not clamped: a position outside the range is a fault the tests must see.
void ProgressBar::SetPosition(int position) {
  if (position_ == position) return;
  position_ = position;
  Notify();
}

Form::Form(std::string name, int client_width, int client_height, std::string caption)
    : Control(std::move(name), nullptr, {0, 0, client_width, client_height}) {
  // Nobody can have subscribed during construction, so these two calls reach no observer. A form
  // starts hidden.
  SetCaption(caption);
  SetVisible(false);
}

void Form::Show() {
  // Counted before notifying, so that observers read the new number. A form already visible needs
  // the direct Notify, because SetVisible(true) would return without one.
  ++front_requests_;
  if (Visible()) {
    Notify();
  } else {
    SetVisible(true);
  }
}

void Form::Hide() {
  SetVisible(false);
}

}  // namespace kestrune
