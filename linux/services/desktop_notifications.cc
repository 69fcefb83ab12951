#include "linux/services/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace kestrune {
namespace {

// Closed by a CloseNotification call: our own withdrawal, not the user's.
constexpr uint kClosedByCall = 3;
// Stays until the user or the program closes it: the postpone action must
// stay within reach until the target, and the program withdraws it by then.
constexpr int kNeverExpires = 0;

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection session_bus, NoticeCallbacks callbacks,
                                           std::ostream& log, QString app_name, QString icon,
                                           Urgency urgency)
    : bus_(std::move(session_bus)),
      callbacks_(std::move(callbacks)),
      log_(log),
      app_name_(std::move(app_name)),
      icon_(std::move(icon)),
      urgency_(urgency) {
  // By well-known name: the bus library follows the name to whichever
  // process owns it, also after a restart of the desktop's service.
  bus_.connect(kService, kPath, kInterface, "ActionInvoked", this,
               SLOT(OnActionInvoked(uint, QString)));
  bus_.connect(kService, kPath, kInterface, "NotificationClosed", this,
               SLOT(OnNotificationClosed(uint, uint)));
}

void DesktopNotifications::Show(const Notice& notice) {
  const std::uint64_t generation = ++generation_;
  const QDBusMessage ask =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
  // The notice is captured by value, since the caller's may be gone when the answer arrives. The
  // watcher is a child of this object, so no reply is handled after its destruction.
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, notice, generation](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QStringList> reply = *call;
            if (reply.isError()) {
              log_ << "No desktop notification: " << reply.error().message().toStdString()
                   << std::endl;
              return;
            }
            if (generation != generation_) return;
            Notify(notice, reply.value().contains("actions"), generation);
          });
}

void DesktopNotifications::Notify(const Notice& notice, bool with_actions,
                                  std::uint64_t generation) {
  QStringList actions;
  if (with_actions) {
    actions << kOpenKey << (notice.open_label.empty() ? app_name_ : Text(notice.open_label));
    // A notice without a plan to act on (a refused request) offers no buttons.
    if (!notice.postpone_label.empty()) actions << kPostponeKey << Text(notice.postpone_label);
    if (!notice.cancel_label.empty()) actions << kCancelKey << Text(notice.cancel_label);
  }
  QVariantMap hints;
  // The desktop file's name (kestrune.desktop), whatever the icon is.
  hints.insert("desktop-entry", QStringLiteral("kestrune"));
  if (urgency_ == Urgency::kCritical) {
    // The notification service's urgency levels: 0 low, 1 normal, 2 critical.
    hints.insert("urgency", QVariant::fromValue(uchar{2}));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  call << app_name_ << uint{shown_id_} << icon_ << Text(notice.summary) << Text(notice.body)
       << actions << hints << kNeverExpires;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation](QDBusPendingCallWatcher* pending) {
            pending->deleteLater();
            const QDBusPendingReply<uint> reply = *pending;
            if (reply.isError()) {
              log_ << "No desktop notification: " << reply.error().message().toStdString()
                   << std::endl;
              return;
            }
            if (generation != generation_) {
              // Withdrawn or replaced while the service was still answering.
              if (reply.value() != shown_id_) Close(reply.value());
              return;
            }
            shown_id_ = reply.value();
          });
}

void DesktopNotifications::Withdraw() {
  // Raised even when no id is known: a Show may still await its replies and would otherwise put
  // its notice up afterwards.
  ++generation_;
  if (shown_id_ == 0) return;
  Close(shown_id_);
  shown_id_ = 0;
}

void DesktopNotifications::Close(std::uint32_t id) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification");
  call << uint{id};
  bus_.asyncCall(call);
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& key) {
  if (id == 0 || id != shown_id_ || !callbacks_.on_action) return;
  if (key == kPostponeKey) {
    callbacks_.on_action(NoticeAction::kPostpone);
  } else if (key == kCancelKey) {
    callbacks_.on_action(NoticeAction::kCancel);
  } else if (key == kOpenKey) {
    callbacks_.on_action(NoticeAction::kOpen);
  }
}

void DesktopNotifications::OnNotificationClosed(uint id, uint reason) {
  if (id == 0 || id != shown_id_) return;
  // Cleared before the callback, so a Show made from within it does not try to replace the closed
  // notice.
  shown_id_ = 0;
  if (reason != kClosedByCall && callbacks_.on_closed) callbacks_.on_closed();
}

}  // namespace kestrune
