/*
 * Measures how long the user has given no input on Wayland, from events the compositor sends
 * rather than by asking it. CreateWaylandIdleTime binds ext_idle_notifier_v1 or, failing that,
 * KDE's org_kde_kwin_idle, and requests one notification for the default seat. Its idle and
 * resumed events set and clear a shared IdleSince, which IdleFor reads without a round trip.
 */
#include "linux/wayland/wayland_idle_time.h"

#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>
#include <QWaylandClientExtensionTemplate>
#include <optional>

#include "qwayland-ext-idle-notify-v1.h"
#include "qwayland-idle.h"

namespace kestrune {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kNotifyAfter{1000};

// When the seat went idle, as the compositor's two events tell.
class IdleSince {
 public:
  // The event comes when the seat has already been idle for kNotifyAfter, so the start is set back
  // by that much: an event at 10.0 s stores 9.0 s, and a question at 12.5 s gets 3500 ms.
  void Idled() { since_ = Clock::now() - kNotifyAfter; }
  void Resumed() { since_.reset(); }
  // Zero also covers the first second without input, before the event; the answer then jumps to
  // about 1000 ms.
  std::chrono::milliseconds IdleFor() const {
    if (!since_) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *since_);
  }

 private:
  std::optional<Clock::time_point> since_;
};

class IdleNotifier : public QWaylandClientExtensionTemplate<IdleNotifier>,
                     public QtWayland::ext_idle_notifier_v1 {
 public:
  // Binds at once from the globals already announced, so that isActive() can be asked right after
  // construction.
  IdleNotifier() : QWaylandClientExtensionTemplate<IdleNotifier>(1) { initialize(); }
  ~IdleNotifier() override {
    // Without the global nothing was bound, and there is no object to send the request on.
    if (isInitialized()) destroy();
  }
};

class IdleNotification : public QtWayland::ext_idle_notification_v1 {
 public:
  IdleNotification(struct ::ext_idle_notification_v1* notification, IdleSince& since)
      : QtWayland::ext_idle_notification_v1(notification), since_(since) {}
  ~IdleNotification() override { destroy(); }

 protected:
  void ext_idle_notification_v1_idled() override { since_.Idled(); }
  void ext_idle_notification_v1_resumed() override { since_.Resumed(); }

 private:
  // Belongs to the NotifiedIdleTime that also owns this notification; events write straight into
  // it.
  IdleSince& since_;
};

class KdeIdle : public QWaylandClientExtensionTemplate<KdeIdle>,
                public QtWayland::org_kde_kwin_idle {
 public:
  KdeIdle() : QWaylandClientExtensionTemplate<KdeIdle>(1) { initialize(); }
};

class KdeIdleTimeout : public QtWayland::org_kde_kwin_idle_timeout {
 public:
  KdeIdleTimeout(struct ::org_kde_kwin_idle_timeout* timeout, IdleSince& since)
      : QtWayland::org_kde_kwin_idle_timeout(timeout), since_(since) {}
  ~KdeIdleTimeout() override { release(); }

 protected:
  void org_kde_kwin_idle_timeout_idle() override { since_.Idled(); }
  void org_kde_kwin_idle_timeout_resumed() override { since_.Resumed(); }

 private:
  IdleSince& since_;
};

// Holds the manager and the one notification it gave.
template <typename Manager, typename Notification>
class NotifiedIdleTime : public InputIdleTime {
 public:
  std::optional<std::chrono::milliseconds> IdleFor() override { return since_.IdleFor(); }

  std::unique_ptr<Manager> manager;
  // Declared after the manager, so it is destroyed before it.
  std::unique_ptr<Notification> notification;

  IdleSince& Since() { return since_; }

 private:
  IdleSince since_;
};

struct ::wl_seat* DefaultSeat() {
  return static_cast<struct ::wl_seat*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_seat"));
}

}  // namespace

std::unique_ptr<InputIdleTime> CreateWaylandIdleTime() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  struct ::wl_seat* seat = DefaultSeat();
  // Both protocols report idleness per seat.
  if (!seat) return nullptr;
  const auto timeout = static_cast<std::uint32_t>(kNotifyAfter.count());
  if (auto notifier = std::make_unique<IdleNotifier>(); notifier->isActive()) {
    auto idle = std::make_unique<NotifiedIdleTime<IdleNotifier, IdleNotification>>();
    idle->notification = std::make_unique<IdleNotification>(
        notifier->get_idle_notification(timeout, seat), idle->Since());
    // Moved only now, as the request above still goes through `notifier`.
    idle->manager = std::move(notifier);
    return idle;
  }
  if (auto kde = std::make_unique<KdeIdle>(); kde->isActive()) {
    auto idle = std::make_unique<NotifiedIdleTime<KdeIdle, KdeIdleTimeout>>();
    // This protocol takes the seat first and the timeout second, the reverse of the one above.
    idle->notification =
        std::make_unique<KdeIdleTimeout>(kde->get_idle_timeout(seat, timeout), idle->Since());
    idle->manager = std::move(kde);
    return idle;
  }
  return nullptr;
}

}  // namespace kestrune
