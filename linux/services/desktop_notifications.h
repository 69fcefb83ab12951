#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <ostream>

#include "core/alerts/notifier.h"

namespace kestrune {

// The heads-up notice through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Every call goes out
// without waiting; the service is asked for its capabilities at each notice,
// so a desktop restarted in between is taken as it is now. Without a service
// the notice is left out and one line goes to the log.
class DesktopNotifications : public QObject, public Notifier {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kInterface = "org.freedesktop.Notifications";
  // The action keys the notice offers.
  static constexpr const char* kOpenKey = "default";
  static constexpr const char* kPostponeKey = "postpone";
  static constexpr const char* kCancelKey = "cancel";

  // A critical notice stays on screen over full-screen windows on desktops
  // that honour the hint; the heads-up notice is a normal one.
  enum class Urgency { kNormal, kCritical };

  DesktopNotifications(QDBusConnection session_bus, NoticeCallbacks callbacks, std::ostream& log,
                       // A theme's icon name or a file URI.
                       QString app_name = "Kestrune", QString icon = "kestrune",
                       Urgency urgency = Urgency::kNormal);

  void Show(const Notice& notice) override;
  void Withdraw() override;

  // The service's id of the shown notice; 0 when none is known.
  std::uint32_t ShownId() const { return shown_id_; }

 private slots:
  void OnActionInvoked(uint id, const QString& key);
  void OnNotificationClosed(uint id, uint reason);

 private:
  void Notify(const Notice& notice, bool with_actions, std::uint64_t generation);
  void Close(std::uint32_t id);

  QDBusConnection bus_;
  NoticeCallbacks callbacks_;
  std::ostream& log_;
  QString app_name_;
  QString icon_;
  Urgency urgency_;
  std::uint32_t shown_id_ = 0;
  // Raised by every Show and Withdraw: a reply to an older call finds it moved
  // on and does not take the notice's place.
  std::uint64_t generation_ = 0;
};

}  // namespace kestrune
