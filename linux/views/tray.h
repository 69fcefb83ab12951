#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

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

  // Made at once where a tray exists; on Wayland only once a host has come.
  QSystemTrayIcon* Icon() { return icon_.get(); }
  QMenu& Menu() { return menu_; }

 private:
  void Sync();
  void Activated(QSystemTrayIcon::ActivationReason reason);
  // Qt picks the way to the tray when an icon is made: a StatusNotifierItem
  // watcher that comes or goes later (a panel started after the program, or
  // restarted) takes a new icon.
  void MakeIcon();
  void WatcherChanged();
  void WatchSystemTray();
  // A tray that came or went: the program hidden in one that went comes back.
  void ApplyAvailability(bool available);

  MainForm& form_;
  std::function<bool()> status_notifier_host_;
  QMenu menu_;
  QIcon picture_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  QTimer host_poll_;
  int host_polls_ = 0;
  bool icon_made_for_status_notifier_ = false;
  QTimer system_tray_poll_;
  Subscription tray_changes_;
};

// Whether the session bus has a StatusNotifierItem watcher (Qt then uses it
// for the tray icon).
bool HasStatusNotifierHost();
// Whether a panel has registered with that watcher as the host showing items.
bool StatusNotifierHostRegistered();

}  // namespace kestrune
