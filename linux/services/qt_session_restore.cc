#include "linux/services/qt_session_restore.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace kestrune {
namespace {

void NeverRestart(QSessionManager& manager) {
  manager.setRestartHint(QSessionManager::RestartNever);
}

}  // namespace

void DeclineSessionRestore(QGuiApplication& application) {
  // Asked at both: some session managers only ever ask one of them, and the
  // hint goes out with the answer.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, NeverRestart,
                   Qt::DirectConnection);
  QObject::connect(&application, &QGuiApplication::saveStateRequest, &application, NeverRestart,
                   Qt::DirectConnection);
}

bool StartedBySessionRestore(const QGuiApplication& application) {
  return application.isSessionRestored();
}

}  // namespace kestrune
