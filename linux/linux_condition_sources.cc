#include "linux/linux_condition_sources.h"

#include <QGuiApplication>
#include <functional>
#include <vector>

#include "linux/services/first_answering_idle_time.h"
#include "linux/services/session_bus_idle_time.h"
#include "linux/services/x11_idle_time.h"
#include "linux/wayland/wayland_idle_time.h"

namespace kestrune {
namespace {

// A way made at its first question: a compositor's idle notification wakes
// the program at every pause of the user's, which is worth it only once a
// plan waits for the user to be away.
class IdleTimeMadeWhenAsked : public InputIdleTime {
 public:
  explicit IdleTimeMadeWhenAsked(std::function<std::unique_ptr<InputIdleTime>()> make)
      : make_(std::move(make)) {}

  std::optional<std::chrono::milliseconds> IdleFor() override {
    if (make_) {
      way_ = make_();
      make_ = nullptr;
    }
    if (!way_) return std::nullopt;
    return way_->IdleFor();
  }

 private:
  std::function<std::unique_ptr<InputIdleTime>()> make_;
  std::unique_ptr<InputIdleTime> way_;
};

ActivityCountersPaths CountersPaths(const char* directory) {
  ActivityCountersPaths paths;
  if (directory && *directory) {
    const std::string root = directory;
    paths.stat = root + "/stat";
    paths.network = root + "/net/dev";
    paths.disks = root + "/diskstats";
  }
  return paths;
}

// The most precise first: the compositor's own count on GNOME, the X
// server's on X11, then the screen locker's interface (in milliseconds on
// KDE, in seconds on some older ones), then the Wayland compositor's
// notifications, which tell the time to a second.
std::unique_ptr<InputIdleTime> SessionIdleTime(const QDBusConnection& session_bus) {
  std::vector<std::unique_ptr<InputIdleTime>> ways;
  ways.push_back(
      std::make_unique<SessionBusIdleTime>(session_bus, SessionBusIdleTime::kMutterIdleMonitor));
  // Under XWayland the X server sees only the input of X programs.
  const bool x11_session = QGuiApplication::platformName() == QLatin1String("xcb") &&
                           qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland");
  if (x11_session) {
    ways.push_back(std::make_unique<X11IdleTime>(qEnvironmentVariable("DISPLAY").toStdString()));
  }
  ways.push_back(
      std::make_unique<SessionBusIdleTime>(session_bus, SessionBusIdleTime::kScreenSaver));
  ways.push_back(std::make_unique<IdleTimeMadeWhenAsked>(&CreateWaylandIdleTime));
  return std::make_unique<FirstAnsweringIdleTime>(std::move(ways));
}

}  // namespace

LinuxConditionSources::LinuxConditionSources(QDBusConnection session_bus,
                                             const char* counters_directory)
    : idle_(SessionIdleTime(session_bus)),
      activity_(CountersPaths(counters_directory)),
      playback_(session_bus) {}

LinuxConditionSources::~LinuxConditionSources() = default;

}  // namespace kestrune
