#pragma once

#include <windows.h>

#include "core/program/file_picker.h"

namespace kestrune {

// The common Open dialog, for programs (*.exe, *.bat, *.cmd) or any file.
// comdlg32 is loaded at the first use: the program's start does not need it.
class Win32FilePicker : public FilePicker {
 public:
  // `owner` is the dialog's owner window; it may be given later.
  explicit Win32FilePicker(HWND owner = nullptr) : owner_(owner) {}
  void SetOwner(HWND owner) { owner_ = owner; }

  std::optional<std::string> PickProgram(const std::string& title,
                                         const std::string& current) override;

 private:
  HWND owner_;
};

}  // namespace kestrune
