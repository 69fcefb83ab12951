#pragma once

#include <windows.h>

#include "windows/views/form_window.h"

namespace kestrune {

class MainForm;
class WarningForm;

// The warning window: borderless, always on top, centred; mirrors WarningForm
// and reports Cancel. Closing it only hides it.
class WarnWindow : public FormWindow {
 public:
  WarnWindow(WarningForm& form_warn, MainForm& main, HWND owner, FormFocus& focus);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnCommand(int id, int code);
  void OnClose();

  WarningForm& form_warn_;
  MainForm& main_;
};

}  // namespace kestrune
