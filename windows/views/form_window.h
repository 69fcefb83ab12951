#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/base/subscription.h"
#include "core/controls/controls.h"
#include "core/controls/form_focus.h"
#include "windows/views/accessible_names.h"
#include "windows/views/control_mirror.h"
#include "windows/views/drawn_buttons.h"
#include "windows/views/ui_fonts.h"
#include "windows/views/window_base.h"

namespace kestrune {

// What the two forms share: a top-level window owned by the application
// window that mirrors a core Form (caption, shown or hidden, brought to the
// front), its controls' fonts and colours, and telling the program's focus
// rule when it gets the focus.
class FormWindow : public WindowBase {
 public:
  // `role`: the main form, or another of the program's forms.
  FormWindow(Form& form, FormFocus& focus, FocusHolder role);
  ~FormWindow() override;

  // The show command of the first showing (maximised or normal).
  void SetFirstShowCommand(int command) { first_show_command_ = command; }

 protected:
  void CreateForm(const wchar_t* class_name, DWORD style, DWORD ex_style, HWND owner, HICON icon);
  ControlMirror& mirror() { return *mirror_; }
  const UiFonts& fonts() const { return *fonts_; }
  // Draws the control's text in red.
  void MarkRed(const Control& control);
  // Draws the push button (made BS_OWNERDRAW) with a face colour and a glyph.
  void DrawButton(const Control& button, ButtonLook look);

  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Messages the common part does not handle.
  virtual LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    return Default(message, wparam, lparam);
  }
  // The focus rule found this form's activation due: the focus entered it
  // from another of the program's forms, or from none.
  virtual void OnActivated() {}

 private:
  static constexpr UINT kApplyAccessibleNames = WM_APP + 1;

  void SyncForm();
  LRESULT OnControlColor(HDC dc, HWND control);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnSystemColoursChanged();

  Form& form_;
  FormFocus& focus_;
  FocusHolder role_;
  std::unique_ptr<UiFonts> fonts_;
  // Before the mirror, which takes its names back as it goes.
  AnnotatedAccessibleNames accessible_names_;
  std::unique_ptr<ControlMirror> mirror_;
  std::vector<const Control*> red_;
  DrawnButtons drawn_buttons_;
  DWORD style_ = 0;
  DWORD ex_style_ = 0;
  bool ever_shown_ = false;
  bool synced_visible_ = false;
  int synced_front_requests_ = 0;
  int first_show_command_ = SW_SHOWNORMAL;
  Subscription form_changes_;
};

}  // namespace kestrune
