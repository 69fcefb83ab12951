#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "core/power/keep_awake.h"

namespace kestrune {

// Holds off the idle sleep through every party that may start it: logind's
// "idle" lock (its IdleAction, and what `systemd-inhibit --list` shows) and
// the desktop's own, which is what keeps a desktop from suspending on its idle
// timeout: GNOME's session manager with its idle flag (GNOME has no finer
// one that leaves the user's suspend alone, so its screen stays on too), and
// the freedesktop power-management inhibit of KDE, Xfce and others, which
// holds off the automatic suspend only and leaves the screen saver be.
//
// No "sleep" or "shutdown" lock is taken: in block mode those would stop the
// user's own suspend or shutdown, and in delay mode they only hold it up for
// a few seconds, which keeps nobody awake. None of the calls waits; a party
// that is missing or refuses is left out.
class IdleInhibitors : public KeepAwake {
 public:
  IdleInhibitors(QDBusConnection system_bus, QDBusConnection session_bus);
  ~IdleInhibitors() override;
  IdleInhibitors(const IdleInhibitors&) = delete;
  IdleInhibitors& operator=(const IdleInhibitors&) = delete;

  void Hold(const std::string& reason) override;
  void Release() override;

 private:
  // A desktop's idle inhibit, kept by the cookie its Inhibit returned.
  struct DesktopInhibit {
    const char* service;
    const char* path;
    const char* interface;
    const char* release_method;
    quint32 cookie = 0;
    bool held = false;
  };

  void TakeLogindLock(const QString& reason);
  void TakeDesktopInhibit(DesktopInhibit& inhibit, const QVariantList& arguments,
                          const char* method);
  void ReleaseDesktopInhibit(DesktopInhibit& inhibit);

  QDBusConnection system_bus_;
  QDBusConnection session_bus_;
  // Each Hold and Release starts a new one: an answer to an older Hold is let
  // go as soon as it comes.
  std::uint64_t generation_ = 0;
  QDBusUnixFileDescriptor lock_;
  DesktopInhibit gnome_;
  DesktopInhibit power_management_;
  // Owns the reply watchers: no answer reaches this after it is gone.
  QObject context_;
};

}  // namespace kestrune
