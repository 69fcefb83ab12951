#pragma once

#include <windows.h>

namespace kestrune {

// Which of the program's own forms held the focus last. A form's activation
// event is due only when the focus enters it from another of the program's
// forms, or from none: message boxes, other programs and a restore from the
// tray leave the record as it is.
class FormActivationTracker {
 public:
  // Records `form` as active; true when that is a change.
  bool Activated(HWND form) {
    if (last_ == form) return false;
    last_ = form;
    return true;
  }

 private:
  HWND last_ = nullptr;
};

}  // namespace kestrune
