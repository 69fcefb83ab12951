/*
 * Registers itself as a view of the schedule and turns its calls into captions, visibility and
 * tray hints. ShowArmed and ShowIdle set the same controls to opposite states, so a control added
 * to one needs its counterpart in the other.
 */
#include "core/program/schedule_look.h"

namespace kestrune {

ScheduleLook::ScheduleLook(Schedule& schedule, MainWindowControls& controls, TrayIcon& tray,
                           const DateTimeText& texts, const UserTexts& words)
    : schedule_(schedule),
      controls_(controls),
      tray_(tray),
      texts_(texts),
      words_(words),
      shown_(schedule.AddView(*this)) {}

void ScheduleLook::ShowArmed() {
  MainWindowControls& c = controls_;
  c.state_pane.SetCaption(words_[Text::kRunning]);
  ShowTarget();
  c.action_group.SetVisible(false);
  c.timing_group.SetEnabled(false);
  c.start_button.SetVisible(false);
  c.stop_button.SetVisible(true);
  c.countdown_label.SetVisible(true);
  tray_.MinimizeToTray();
}

// The window is not brought back here, although ShowArmed sent it to the tray.
void ScheduleLook::ShowIdle() {
  MainWindowControls& c = controls_;
  c.state_pane.SetCaption(words_[Text::kIdle]);
  c.target_pane.SetCaption("");
  c.countdown_label.SetCaption("");
  tray_.SetHintLines({words_[Text::kTrayTitle]});
  c.action_group.SetVisible(true);
  c.timing_group.SetEnabled(true);
  c.start_button.SetVisible(true);
  c.stop_button.SetVisible(false);
  c.countdown_label.SetVisible(false);
}

// No space follows the colon: the caption is the action's name, ":" and the moment.
void ScheduleLook::ShowTarget() {
  const std::optional<DateTime> target = schedule_.Status().target;
  // A plan without a moment waits for its conditions.
  controls_.target_pane.SetCaption(
      schedule_.ActionName() + ":" +
      (target ? texts_.DateTimeToText(*target) : words_[Text::kTargetOnConditions]));
}

// Sets the whole hint, so the title is passed again with each line.
void ScheduleLook::ShowLine(const std::string& line) {
  controls_.countdown_label.SetCaption(line);
  tray_.SetHintLines({words_[Text::kTrayTitle], line});
}

void ScheduleLook::ShowWarningOpened() {
  controls_.window.Hide();
}

void ScheduleLook::ShowWarningCancelled() {
  controls_.window.Show();
}

}  // namespace kestrune
