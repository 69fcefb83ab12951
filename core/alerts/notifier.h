#pragma once

#include <functional>
#include <string>

namespace kestrune {

// The heads-up notice as the desktop shows it.
struct Notice {
  std::string summary;
  std::string body;
  // Captions of the two actions, for desktops that offer actions; an empty
  // caption leaves its action out.
  std::string postpone_label;
  std::string cancel_label;
  // Caption of the notice's own action, which brings the window back.
  std::string open_label;
};

// What the user did with a shown notice.
enum class NoticeAction {
  kPostpone,
  kCancel,
  // A click on the notice itself: bring the program's window back.
  kOpen,
};

// Reactions a notifier reports, on the GUI thread.
struct NoticeCallbacks {
  std::function<void(NoticeAction)> on_action;
  // The notice went away without an action: closed by the user or expired.
  std::function<void()> on_closed;
};

// The desktop's notification service. Neither call waits for the desktop, and
// a desktop without such a service makes both do nothing.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows the notice, replacing one shown before.
  virtual void Show(const Notice& notice) = 0;
  // Takes a shown notice away; nothing when none is shown.
  virtual void Withdraw() = 0;
};

}  // namespace kestrune
