#pragma once

#include "core/base/dialogs.h"
#include "linux/views/message_boxes.h"

namespace kestrune {

// The program's boxes, each with the application title as its caption.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(MessageBoxes& boxes) : boxes_(boxes) {}
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

 private:
  MessageBoxes& boxes_;
};

}  // namespace kestrune
