#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <vector>

#include "core/alerts/blocking_line.h"

namespace kestrune {

// One inhibitor lock as logind lists it.
struct InhibitorLock {
  QString what;  // colon-separated: "shutdown:sleep:idle"
  QString who;
  QString why;
  QString mode;  // "block" or "delay"
};

// The locks that hold up an action of `scope`: those naming its lock
// ("shutdown" for power off and reboot, "sleep" for suspend and hibernate)
// in mode "block" or "delay". Logind takes no lock for logging off.
std::vector<Blocker> BlockersOf(const std::vector<InhibitorLock>& locks, BlockerScope scope);

// Who blocks or delays an action, from logind's ListInhibitors on the system
// bus. The question goes out without waiting; no logind, an error or no
// answer in time answers with an empty list.
class LogindInhibitors : public BlockerSource {
 public:
  explicit LogindInhibitors(QDBusConnection system_bus);

  void Query(BlockerScope scope, Answer answer) override;

 private:
  QDBusConnection bus_;
  // Owns the reply watchers: no answer reaches a caller after this is gone.
  QObject context_;
};

}  // namespace kestrune
