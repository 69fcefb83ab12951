#pragma once

#include <windows.h>

#include "windows/views/form_window.h"

namespace kestrune {

class TFormKestrune;
class TFormWarn;

// The warning window: borderless, always on top, centred; mirrors TFormWarn
// and reports Cancel. Closing it only hides it.
class WarnWindow : public FormWindow {
 public:
  WarnWindow(TFormWarn& form_warn, TFormKestrune& main, HWND owner, FormActivationTracker& tracker);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnCommand(int id, int code);
  void OnClose();

  TFormWarn& form_warn_;
  TFormKestrune& main_;
};

}  // namespace kestrune
