#include "windows/views/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "core/controls/caption_fit.h"
#include "core/program/main_form.h"
#include "os/windows/utf16.h"
#include "windows/services/win32_application_host.h"
#include "windows/services/window_text.h"
#include "windows/views/child_window_order.h"
#include "windows/views/control_ids.h"
#include "windows/views/ui_fonts.h"

namespace kestrune {
namespace {

// There is no sizing border and no maximise box, so the user cannot change the size that the
// layout worked out.
constexpr DWORD kMainStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kMainExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;
constexpr DWORD kCheckBox = BS_CHECKBOX | kTab;
constexpr DWORD kToggle = BS_CHECKBOX | BS_PUSHLIKE | kTab;
// The first radio button opens a group and those after it carry no WS_GROUP, so the arrow keys
// stay within the run until the next control that has it.
constexpr DWORD kFirstRadio = BS_RADIOBUTTON | kTab;
constexpr DWORD kNextRadio = BS_RADIOBUTTON;
constexpr DWORD kDrawnButton = BS_OWNERDRAW | kTab;
constexpr DWORD kGroupFrame = BS_GROUPBOX | WS_GROUP;

// The font each control is drawn in: its caption is measured in the same one.
ControlMirror::Font FontOf(const MainForm& form, const Control& control) {
  // Controls are told apart by address, so the argument must be the form's own member and not a
  // copy.
  if (&control == &form.countdown_label) return ControlMirror::Font::kInfo;
  if (&control == &form.date_picker || &control == &form.time_picker ||
      &control == &form.minutes_edit) {
    return ControlMirror::Font::kPicker;
  }
  return ControlMirror::Font::kNormal;
}

// The date and time labels stand right-aligned before their pickers; the
// countdown line is centred and lies under the action group: clipped by the
// windows above it, the group covers it.
DWORD LabelStyle(const MainForm& form, const Control& label) {
  if (&label == &form.countdown_label) return SS_CENTER | SS_NOPREFIX | WS_CLIPSIBLINGS;
  if (&label == &form.date_label || &label == &form.time_label) return SS_RIGHT;
  return SS_LEFT;
}

// The status bar is the one window that shows controls of its own: its panes.
bool IsStatusBar(const Control& control) {
  const std::vector<Control*>& inside = control.Children();
  return std::any_of(inside.begin(), inside.end(), [](const Control* child) {
    return dynamic_cast<const StatusPane*>(child) != nullptr;
  });
}

}  // namespace

MainWindow::MainWindow(MainForm& form, Win32ApplicationHost& application, FormFocus& focus,
                       HICON icon)
    : FormWindow(form.window, focus, FocusHolder::kMain), form_(form), application_(application) {
  // Laid out before the windows are made, measured at 96 dots per inch, the
  // unit the layout counts in: a caption longer than the design's widens its
  // column and the window.
  const UiFonts fonts(96);
  FitCaptions(form_, [&](const Control& control, const std::string& caption) {
    return TextWidth(ControlMirror::FontOf(fonts, FontOf(form_, control)), caption);
  });
  CreateForm(kMainWindowClass, kMainStyle, kMainExStyle, application.hwnd(), icon);
  CreateControls();
  MarkRed(form_.countdown_label);
  constexpr COLORREF kStartFace = RGB(230, 230, 221);
  DrawButton(form_.start_button, {kStartFace, Glyph::kStart});
  DrawButton(form_.stop_button, {RGB(244, 244, 240), Glyph::kStop});
  DrawButton(form_.shut_down_now_button, {kStartFace, Glyph::kAtOnce});
  DrawButton(form_.update_button, {std::nullopt, Glyph::kUpdate});
  DrawButton(form_.screen_off_button, {std::nullopt, Glyph::kCloseScreen});
}

// Made in the order of the window's controls (child_window_order.h), each as
// its kind of control is made; only the looks of a few differ.
void MainWindow::CreateControls() {
  ControlMirror& m = mirror();
  const Control* last_radio_parent = nullptr;
  for (Control* control : ChildWindowOrder(form_.window, form_.WindowOrder())) {
    if (IsStatusBar(*control)) {
      m.AddStatusBar(*control);
    } else if (dynamic_cast<GroupBox*>(control) != nullptr) {
      m.Add(*control, WC_BUTTONW, kGroupFrame);
    } else if (dynamic_cast<ToggleButton*>(control) != nullptr) {
      m.Add(*control, WC_BUTTONW, kToggle);
    } else if (dynamic_cast<CheckBox*>(control) != nullptr) {
      m.Add(*control, WC_BUTTONW, kCheckBox);
    } else if (dynamic_cast<RadioButton*>(control) != nullptr) {
      // The first of a frame's radio buttons starts its group and is its
      // Tab stop; the arrow keys move within the group.
      const bool first = control->Parent() != last_radio_parent;
      last_radio_parent = control->Parent();
      m.Add(*control, WC_BUTTONW, first ? kFirstRadio : kNextRadio);
    } else if (dynamic_cast<Button*>(control) != nullptr) {
      m.Add(*control, WC_BUTTONW, kDrawnButton);
      // Drawn by the form or not at all: the caption alone until a look of
      // its own is given below.
      DrawButton(*control, {});
    } else if (dynamic_cast<TextEdit*>(control) != nullptr) {
      m.Add(*control, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE);
    } else if (dynamic_cast<NumericEdit*>(control) != nullptr) {
      m.Add(*control, WC_EDITW, ES_RIGHT | ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE,
            FontOf(form_, *control));
    } else if (auto* picker = dynamic_cast<DateTimePicker*>(control)) {
      const DWORD format = picker->GetKind() == DateTimePicker::Kind::kDate
                               ? DTS_SHORTDATEFORMAT
                               : DTS_TIMEFORMAT | DTS_UPDOWN;
      m.Add(*control, DATETIMEPICK_CLASSW, format | kTab, 0, FontOf(form_, *control));
    } else if (dynamic_cast<Label*>(control) != nullptr) {
      m.Add(*control, WC_STATICW, LabelStyle(form_, *control), 0, FontOf(form_, *control));
    } else {
      throw std::logic_error("no window for control " + control->Name());
    }
  }
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // The low word holds the control's ID, the high word the notification code.
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      // FALSE tells Windows that this window objects to the session's end.
      return OnQueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
      OnEndSession(wparam != FALSE);
      return 0;
    case WM_SYSCOMMAND:
      // Only minimising is taken over. Moving, closing and the other system commands must still
      // reach the default handling below.
      if (OnSysCommand(wparam)) return 0;
      break;
    case WM_SHOWWINDOW:
      // The form is told first, then the default handling runs as well.
      OnShowWindow(wparam != FALSE);
      break;
  }
  return Default(message, wparam, lparam);
}

void MainWindow::OnActivated() {
  form_.Dispatch([this] { form_.OnActivate(); });
}

void MainWindow::OnCommand(int id, int code) {
  if (mirror().Applying()) return;  // our own writes, not the user
  Control* control = mirror().ControlOf(id);
  if (control == nullptr) return;
  if (code == BN_CLICKED) {
    if (auto* button = dynamic_cast<Button*>(control)) {
      form_.Dispatch([button] { button->UserClick(); });
    } else if (auto* check = dynamic_cast<CheckBox*>(control)) {
      form_.Dispatch([check] { check->UserToggle(); });
    } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
      form_.Dispatch([radio] { radio->UserClick(); });
    }
  } else if (auto* text_edit = dynamic_cast<TextEdit*>(control)) {
    if (code == EN_CHANGE) {
      const std::string text = WideToUtf8(WindowText(mirror().WindowOf(*text_edit)));
      form_.Dispatch([text_edit, text] { text_edit->UserSetText(text); });
      // A change the edit did not take goes back to what it holds.
      if (text_edit->Text() != text) mirror().Refresh(*text_edit);
    }
  } else if (auto* edit = dynamic_cast<NumericEdit*>(control)) {
    if (code == EN_CHANGE) {
      const std::string text = WideToUtf8(WindowText(mirror().WindowOf(*edit)));
      bool accepted = true;
      form_.Dispatch([&] { accepted = edit->UserSetText(text); });
      // A refused entry goes back to what the editor holds.
      if (!accepted) mirror().Refresh(*edit);
    } else if (code == EN_KILLFOCUS) {
      form_.Dispatch([edit] { edit->UserLeave(); });
    }
  }
}

void MainWindow::OnNotify(const NMHDR& header) {
  // Other common controls send WM_NOTIFY too. The code is checked before the cast below, because
  // only this notification carries an NMDATETIMECHANGE behind its header.
  if (header.code != DTN_DATETIMECHANGE || mirror().Applying()) return;
  auto* picker = dynamic_cast<DateTimePicker*>(mirror().ControlOf(static_cast<int>(header.idFrom)));
  if (picker == nullptr) return;
  const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
  DateTime chosen = 0;
  // A picker without a valid date, or a time that cannot be converted, leaves the core's value as
  // it was.
  if (change.dwFlags != GDT_VALID || !FromSystemTime(change.st, chosen)) return;
  form_.Dispatch([picker, chosen] { picker->UserSetShown(chosen); });
}

void MainWindow::OnClose() {
  form_.Dispatch([this] { form_.Close(); });
}

bool MainWindow::OnQueryEndSession() {
  form_.Dispatch([this] { form_.EndSessionQuery(); });
  return true;
}

void MainWindow::OnEndSession(bool ending) {
  // Windows also sends this message when the session's end was called off; the program then simply
  // carries on.
  if (!ending) return;
  // The callback is optional and must come before Terminate, while the program is still whole.
  if (OnSessionEnding) OnSessionEnding();
  application_.Terminate();
}

// Returns true when the command is dealt with and must not reach the default handling. Windows
// uses the low four bits for itself, hence the mask: 0xF022 becomes 0xF020, which is SC_MINIMIZE.
// That holds even with no callback set, so the command does not minimise this window on its own.
bool MainWindow::OnSysCommand(WPARAM command) {
  // The minimise box minimises the whole program.
  if ((command & 0xFFF0) != SC_MINIMIZE) return false;
  if (application_.OnUserMinimize) application_.OnUserMinimize();
  return true;
}

void MainWindow::OnShowWindow(bool shown) {
  form_.SetClockPaneShown(shown);
}

}  // namespace kestrune
