/*
 * Chooses a notice's icon by looking at the disk on each call: first for a themed PNG in the data
 * directories, then for a picture beside the executable.
 */
#include "linux/services/qt_notice_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace kestrune {

QString NoticeIcon(const std::string& executable_path) {
  const QString name = QStringLiteral("kestrune");
  // The sizes the package installs; any one of them means the theme has it.
  for (const char* size : {"64x64", "48x48", "128x128", "32x32", "16x16"}) {
    const QString themed = QStringLiteral("icons/hicolor/%1/apps/kestrune.png").arg(size);
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, themed).isEmpty()) {
      return name;
    }
  }
  const QFileInfo beside(QFileInfo(QString::fromStdString(executable_path)).dir(),
                         QStringLiteral("kestrune.png"));
  // An empty path would make `beside` point into the current directory, so a kestrune.png that
  // happens to lie there must not count.
  if (!executable_path.empty() && beside.isFile()) {
    return QUrl::fromLocalFile(beside.absoluteFilePath()).toString();
  }
  return name;
}

}  // namespace kestrune
