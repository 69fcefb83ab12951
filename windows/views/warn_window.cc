#include "windows/views/warn_window.h"

#include <commctrl.h>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "os/windows/utf16.h"
#include "windows/views/control_ids.h"
#include "windows/views/ui_fonts.h"

namespace kestrune {
namespace {

constexpr DWORD kWarnStyle = WS_POPUP;
constexpr DWORD kWarnExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

}  // namespace

WarnWindow::WarnWindow(WarningForm& form_warn, MainForm& main, HWND owner, FormFocus& focus)
    : FormWindow(form_warn.window, focus, FocusHolder::kOther), form_warn_(form_warn), main_(main) {
  // Measured at 96 dots per inch, the unit the window's layout counts in.
  form_warn_.FitPostponeCaption(
      TextWidth(UiFonts(96).normal(), form_warn_.postpone_button.Caption()));
  CreateForm(kWarnWindowClass, kWarnStyle, kWarnExStyle, owner, nullptr);
  ControlMirror& m = mirror();
  m.Add(form_warn_.seconds_label, WC_STATICW, SS_CENTER | SS_NOPREFIX, 0,
        ControlMirror::Font::kSeconds);
  // Names and reasons come from other programs: no "&" prefixes, and a line
  // too long ends in "...". Centred in its height too: a Chinese face's line
  // is taller than the room between the count and the bar, and what it gives
  // up is then its empty leading above and below.
  m.Add(form_warn_.blocking_label, WC_STATICW,
        SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS);
  m.Add(form_warn_.progress_bar, PROGRESS_CLASSW, PBS_SMOOTH);
  // Cancel first: it keeps the focus a shown warning gives its first button.
  m.Add(form_warn_.cancel_button, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP | WS_GROUP);
  m.Add(form_warn_.postpone_button, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP | WS_GROUP);
  MarkRed(form_warn_.seconds_label);
  DrawButton(form_warn_.postpone_button, {RGB(230, 230, 221), std::nullopt});
  DrawButton(form_warn_.cancel_button, {RGB(230, 230, 221), Glyph::kCancel});
}

LRESULT WarnWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
  }
  return Default(message, wparam, lparam);
}

void WarnWindow::OnCommand(int id, int code) {
  if (code != BN_CLICKED || mirror().Applying()) return;
  if (auto* button = dynamic_cast<Button*>(mirror().ControlOf(id))) {
    main_.Dispatch([button] { button->UserClick(); });
  }
}

void WarnWindow::OnClose() {
  main_.Dispatch([this] { form_warn_.window.Hide(); });
}

}  // namespace kestrune
