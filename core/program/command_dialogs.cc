/*
 * Sends messages and errors either to the real boxes or to the innermost living collector.
 */
#include "core/program/command_dialogs.h"

namespace kestrune {

void CommandDialogs::ShowMessage(const std::string& text) {
  if (collected_ != nullptr) {
    collected_->push_back(text);
  } else {
    shown_.ShowMessage(text);
  }
}

void CommandDialogs::ShowError(const std::string& text) {
  if (collected_ != nullptr) {
    collected_->push_back(text);
  } else {
    shown_.ShowError(text);
  }
}

CommandDialogs::Collecting::Collecting(CommandDialogs& dialogs)
    : dialogs_(dialogs), outer_(dialogs.collected_) {
  // The previous collector is remembered and put back on destruction, so nested collectors must
  // end in reverse order.
  dialogs_.collected_ = &texts_;
}

CommandDialogs::Collecting::~Collecting() {
  dialogs_.collected_ = outer_;
}

}  // namespace kestrune
