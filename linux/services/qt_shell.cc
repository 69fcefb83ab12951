#include "linux/services/qt_shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace kestrune {

void QtShell::OpenUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  // An empty or broken address has no handler to go to.
  if (address.isValid() && !address.isEmpty()) QDesktopServices::openUrl(address);
}

}  // namespace kestrune
