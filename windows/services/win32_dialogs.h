#pragma once

#include <windows.h>

#include <string>

#include "core/base/dialogs.h"

namespace kestrune {

// Message boxes through MessageBoxW. The box function is a seam: tests (and
// automation) hand in one that records the box and answers it.
class Win32Dialogs : public Dialogs {
 public:
  using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

  explicit Win32Dialogs(MessageBoxFunction message_box = &::MessageBoxW)
      : message_box_(message_box) {}

  // The caption of every box: the application title.
  void SetTitle(const std::string& title) { title_ = title; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

  // Without an owner the box is centred on the screen; task-modal, it disables
  // every window of the program while it is open, and topmost, it is not hidden
  // behind the always-on-top main window.
  static constexpr UINT kCommonStyle = MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND;

 private:
  int Show(const std::string& text, UINT type);

  MessageBoxFunction message_box_;
  std::string title_;
};

}  // namespace kestrune
