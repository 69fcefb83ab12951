#pragma once

#include <windows.h>

#include <functional>

#include "windows/views/form_window.h"

namespace kestrune {

class MainForm;
class Win32ApplicationHost;

// The main window: mirrors MainForm's controls and reports what the user
// does through the controls' User* operations, each dispatched by the form.
class MainWindow : public FormWindow {
 public:
  MainWindow(MainForm& form, Win32ApplicationHost& application, FormFocus& focus, HICON icon);

  // Runs when Windows ends the session: the last chance to tidy up.
  std::function<void()> OnSessionEnding;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnActivated() override;

 private:
  void CreateControls();
  void OnCommand(int id, int code);
  void OnNotify(const NMHDR& header);
  void OnClose();
  bool OnQueryEndSession();
  void OnEndSession(bool ending);
  bool OnSysCommand(WPARAM command);
  void OnShowWindow(bool shown);

  MainForm& form_;
  Win32ApplicationHost& application_;
};

}  // namespace kestrune
