#include "linux/views/tray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

#include "core/program/main_form.h"

namespace kestrune {

bool HasStatusNotifierHost() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered("org.kde.StatusNotifierWatcher");
}

QtTray::QtTray(MainForm& form, const QIcon& icon, std::function<bool()> status_notifier_host)
    : form_(form), status_notifier_host_(std::move(status_notifier_host)) {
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

  icon_.setIcon(icon);
  icon_.setContextMenu(&menu_);
  connect(&icon_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });

  tray_changes_ = form_.tray.Subscribe([this] { Sync(); });
  // A tray that is missing at start-up stays off for the whole run.
  form_.tray.SetAvailable(QSystemTrayIcon::isSystemTrayAvailable());
  Sync();
}

void QtTray::Sync() {
  // Tooltips break lines on "\n".
  QStringList lines;
  for (const std::string& line : form_.tray.ShownHintLines()) {
    lines << QString::fromStdString(line);
  }
  icon_.setToolTip(lines.join('\n'));
  icon_.setVisible(form_.tray.Available());
}

void QtTray::Activated(QSystemTrayIcon::ActivationReason reason) {
  const bool restore =
      reason == QSystemTrayIcon::DoubleClick ||
      (reason == QSystemTrayIcon::Trigger && status_notifier_host_ && status_notifier_host_());
  if (restore) form_.Dispatch([this] { form_.tray.RestoreFromTray(); });
}

}  // namespace kestrune
