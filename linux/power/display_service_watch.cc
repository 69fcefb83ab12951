/*
 * Calls back whenever GNOME's or KDE's display service gains, loses or changes its bus owner; the
 * callback learns only that something changed, not which service or how.
 */
#include "linux/power/display_service_watch.h"

#include "linux/power/display_power.h"

namespace kestrune {

DisplayServiceWatch::DisplayServiceWatch(QDBusConnection session_bus, std::function<void()> changed)
    : watcher_(GnomeDisplayPower::kService, session_bus, QDBusServiceWatcher::WatchForOwnerChange) {
  watcher_.addWatchedService(KdeDisplayPower::kService);
  QObject::connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, &watcher_,
                   [changed = std::move(changed)] { changed(); });
}

}  // namespace kestrune
