#pragma once

#include <string>

namespace kestrune {

// Modal boxes with the application title as caption, centred on the screen.
// They keep the message loop running, so timers tick while one is open.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // No icon, one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // Error icon, one OK button.
  virtual void ShowError(const std::string& text) = 0;
  // Question icon, Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

}  // namespace kestrune
