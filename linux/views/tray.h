#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

#include "core/base/subscription.h"

namespace kestrune {

class MainForm;

// The tray icon of the main window: its hint, its menu (the tray icon
// model's lines), and a double-click that restores the program.
class QtTray : public QObject {
 public:
  // `status_notifier_host` tells whether the desktop's tray speaks
  // StatusNotifierItem, which reports a left click but no double-click. It is
  // asked at a click, not at start-up: the question is a round trip on the bus.
  QtTray(MainForm& form, const QIcon& icon, std::function<bool()> status_notifier_host);

  QSystemTrayIcon& Icon() { return icon_; }
  QMenu& Menu() { return menu_; }

 private:
  void Sync();
  void Activated(QSystemTrayIcon::ActivationReason reason);

  MainForm& form_;
  std::function<bool()> status_notifier_host_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  Subscription tray_changes_;
};

// Whether the session bus has a StatusNotifierItem watcher (Qt then uses it
// for the tray icon).
bool HasStatusNotifierHost();

}  // namespace kestrune
