/*
 * Shows messages, errors and yes/no questions through one shared MessageBoxes, differing only in
 * the box kind; only the question returns the box's result.
 */
#include "linux/services/qt_dialogs.h"

#include "core/program/program.h"

namespace kestrune {

void QtDialogs::ShowMessage(const std::string& text) {
  boxes_.Show(MessageBoxKind::kMessage, kApplicationTitle, text);
}

void QtDialogs::ShowError(const std::string& text) {
  boxes_.Show(MessageBoxKind::kError, kApplicationTitle, text);
}

bool QtDialogs::AskYesNo(const std::string& text) {
  return boxes_.Show(MessageBoxKind::kQuestion, kApplicationTitle, text);
}

}  // namespace kestrune
