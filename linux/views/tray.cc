#include "linux/views/tray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTimer>

#include "core/program/main_form.h"

namespace kestrune {

namespace {
constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
}  // namespace

bool HasStatusNotifierHost() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered(kWatcherService);
}

QtTray::QtTray(MainForm& form, const QIcon& icon, std::function<bool()> status_notifier_host)
    : form_(form), status_notifier_host_(std::move(status_notifier_host)), picture_(icon) {
  for (const TrayMenuItem& item : form_.tray.MenuItems()) {
    if (!item.command) {
      menu_.addSeparator();
      continue;
    }
    QAction* action = menu_.addAction(QString::fromUtf8(item.caption));
    // Told once QMenu is done with the click: the command may open a box or
    // hide every window of the program. A click means the menu is gone, also
    // where a desktop's tray host never reports its menu closing.
    connect(action, &QAction::triggered, this, [this, command = *item.command] {
      QTimer::singleShot(0, this, [this, command] {
        form_.tray.MenuClosed();
        form_.tray.MenuItemChosen(command);
      });
    });
  }
  connect(&menu_, &QMenu::aboutToShow, this, [this] { form_.tray.MenuOpened(); });
  connect(&menu_, &QMenu::aboutToHide, this, [this] { form_.tray.MenuClosed(); });

  tray_changes_ = form_.tray.Subscribe([this] { Sync(); });
  // Qt settles the way to the tray at the first icon, for the whole run: on
  // Wayland, where a StatusNotifierItem host is the only way, the icon waits
  // for one (a panel may come up after the program). On X11 the icon is made
  // at once and also docks in a system tray that comes later.
  if (HasStatusNotifierHost() || !QGuiApplication::platformName().startsWith("wayland")) {
    MakeIcon();
  }
  form_.tray.SetAvailable(icon_ && QSystemTrayIcon::isSystemTrayAvailable());
  Sync();
  WatchSystemTray();

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  auto* watcher =
      new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { WatcherChanged(); });
  host_poll_.setInterval(200);
  connect(&host_poll_, &QTimer::timeout, this, [this] { WatcherChanged(); });
}

void QtTray::WatchSystemTray() {
  // An X11 system tray that starts after the program (a panel late at login)
  // or goes away is followed by Qt, which docks the icon there, but told to
  // nobody: asked every two seconds. Qt keeps the tray's window, so the
  // question costs no round trip to the X server while a tray is there.
  if (QGuiApplication::platformName().startsWith("wayland") || icon_made_for_status_notifier_) {
    return;
  }
  system_tray_poll_.setInterval(2000);
  connect(&system_tray_poll_, &QTimer::timeout, this,
          [this] { ApplyAvailability(icon_ && QSystemTrayIcon::isSystemTrayAvailable()); });
  system_tray_poll_.start();
}

void QtTray::MakeIcon() {
  icon_made_for_status_notifier_ = HasStatusNotifierHost();
  icon_ = std::make_unique<QSystemTrayIcon>();
  icon_->setIcon(picture_);
  icon_->setContextMenu(&menu_);
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

void QtTray::WatcherChanged() {
  // The watcher's name comes before the panel registers as its host: asked
  // again a few times until it has.
  const bool host = HasStatusNotifierHost() && StatusNotifierHostRegistered();
  if (host && !icon_) MakeIcon();
  const bool available = icon_ && host;
  if (!host && HasStatusNotifierHost() && host_polls_++ < 25) {
    host_poll_.start();
  } else {
    host_poll_.stop();
    host_polls_ = 0;
  }
  ApplyAvailability(available);
}

void QtTray::ApplyAvailability(bool available) {
  if (available == form_.tray.Available()) return;
  form_.Dispatch([this, available] {
    form_.tray.SetAvailable(available);
    // Hidden in a tray that is gone: nowhere to come back from.
    if (!available) form_.tray.RestoreFromTray();
  });
}

bool StatusNotifierHostRegistered() {
  QDBusMessage ask = QDBusMessage::createMethodCall(kWatcherService, "/StatusNotifierWatcher",
                                                    "org.freedesktop.DBus.Properties", "Get");
  ask << QString(kWatcherService) << QString("IsStatusNotifierHostRegistered");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, 1000);
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
         reply.arguments()[0].value<QDBusVariant>().variant().toBool();
}

void QtTray::Sync() {
  // Tooltips break lines on "\n".
  QStringList lines;
  for (const std::string& line : form_.tray.ShownHintLines()) {
    lines << QString::fromStdString(line);
  }
  if (!icon_) return;
  icon_->setToolTip(lines.join('\n'));
  icon_->setVisible(form_.tray.Available());
}

void QtTray::Activated(QSystemTrayIcon::ActivationReason reason) {
  const bool restore =
      reason == QSystemTrayIcon::DoubleClick ||
      (reason == QSystemTrayIcon::Trigger && status_notifier_host_ && status_notifier_host_());
  if (restore) form_.Dispatch([this] { form_.tray.RestoreFromTray(); });
}

}  // namespace kestrune
