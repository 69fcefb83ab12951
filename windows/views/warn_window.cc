#include "windows/views/warn_window.h"

#include <commctrl.h>

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"
#include "windows/views/control_ids.h"

namespace kestrune {
namespace {

constexpr DWORD kWarnStyle = WS_POPUP;
constexpr DWORD kWarnExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

}  // namespace

WarnWindow::WarnWindow(WarningForm& form_warn, MainForm& main, HWND owner,
                       FormActivationTracker& tracker)
    : FormWindow(form_warn.window, tracker), form_warn_(form_warn), main_(main) {
  CreateForm(kWarnWindowClass, kWarnStyle, kWarnExStyle, owner, nullptr);
  ControlMirror& m = mirror();
  m.Add(form_warn_.seconds_label, WC_STATICW, SS_CENTER | SS_NOPREFIX, 0,
        ControlMirror::Font::kSeconds);
  m.Add(form_warn_.progress_bar, PROGRESS_CLASSW, PBS_SMOOTH);
  m.Add(form_warn_.cancel_button, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP | WS_GROUP);
  MarkRed(form_warn_.seconds_label);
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
  if (id == ControlIdOf("BTNCancel")) {
    main_.Dispatch([this] { form_warn_.cancel_button.UserClick(); });
  }
}

void WarnWindow::OnClose() {
  main_.Dispatch([this] { form_warn_.window.Hide(); });
}

}  // namespace kestrune
