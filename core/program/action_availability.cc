#include "core/base/action_table.h"
#include "core/power/power_capabilities.h"
#include "core/program/main_form.h"

namespace kestrune {

void MainForm::ShowActionAvailability() {
  if (services_.capabilities == nullptr) return;
  action_availability_shown_ = true;
  // The administrator's action is the one shown, locked, whatever is offered.
  if (policy_.Locked(SettingKey::kAction)) return;
  for (const ActionEntry& action : ActionTable()) {
    RadioButton* button = ActionButton(action.kind);
    if (button == nullptr) continue;
    const bool offered =
        !NoteForArming(action.kind, services_.capabilities->Of(action.kind)).refused;
    // A chosen one stays chosen: Start says why it does not arm.
    button->SetEnabled(offered);
    const std::optional<Text> hint = offered ? std::nullopt : UnavailableHint(action.kind);
    button->SetHint(hint ? user_texts_[*hint] : std::string());
  }
}

}  // namespace kestrune
