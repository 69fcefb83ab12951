#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/base/dialogs.h"

namespace kestrune {

// The program's boxes, with a call before each one opens: a box waits for
// the user, and whatever must not wait with it (other processes' commands)
// is told first.
class NotifyingDialogs : public Dialogs {
 public:
  NotifyingDialogs(Dialogs& inner, std::function<void()> before_each)
      : inner_(inner), before_each_(std::move(before_each)) {}
  void ShowMessage(const std::string& text) override {
    before_each_();
    inner_.ShowMessage(text);
  }
  void ShowError(const std::string& text) override {
    before_each_();
    inner_.ShowError(text);
  }
  bool AskYesNo(const std::string& text) override {
    before_each_();
    return inner_.AskYesNo(text);
  }

 private:
  Dialogs& inner_;
  std::function<void()> before_each_;
};

}  // namespace kestrune
