#pragma once

#include "core/alerts/notifier.h"
#include "core/base/subscription.h"

namespace kestrune {

class MainForm;
class WarningForm;

// The warning's count as a notice as well, for desktops where the warning
// window cannot be put in front of other windows (Wayland without layers,
// as on GNOME, which shows critical notices over full-screen windows): shown
// when the count starts, with the warning's own postpone and cancel as its
// actions, and taken away when the count ends.
class WarningNotice {
 public:
  // `notifier` sends critical notices and reports to OnAction.
  WarningNotice(WarningForm& warning, MainForm& main, Notifier& notifier);

  // What the user chose on the notice.
  void OnAction(NoticeAction action);

 private:
  void Sync();

  WarningForm& warning_;
  MainForm& main_;
  Notifier& notifier_;
  bool shown_ = false;
  Subscription window_changes_;
};

}  // namespace kestrune
