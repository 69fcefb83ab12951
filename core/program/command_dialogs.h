#pragma once

#include <string>
#include <vector>

#include "core/base/dialogs.h"

namespace kestrune {

// The program's boxes, which a command in progress takes over: what would
// pop up in front of a user who is not looking (a refusal, an error) becomes
// the command's answer instead. Questions still go to the user: no command
// path asks one, and a made-up answer would decide for them.
class CommandDialogs : public Dialogs {
 public:
  explicit CommandDialogs(Dialogs& shown) : shown_(shown) {}

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override { return shown_.AskYesNo(text); }

  // While one lives, messages and errors are kept instead of shown.
  class Collecting {
   public:
    explicit Collecting(CommandDialogs& dialogs);
    ~Collecting();
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
    // The texts kept so far, in order; empty when nothing would have shown.
    const std::vector<std::string>& Texts() const { return texts_; }

   private:
    CommandDialogs& dialogs_;
    std::vector<std::string>* outer_;
    std::vector<std::string> texts_;
  };

 private:
  Dialogs& shown_;
  std::vector<std::string>* collected_ = nullptr;
};

}  // namespace kestrune
