#include "linux/services/qt_shell.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kestrune {
namespace {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList opened;
 public slots:
  void Open(const QUrl& url) { opened << url.toString(); }
};

TEST(QtShellTest, OpensTheAddressWithTheDesktopHandler) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  QtShell shell;
  shell.OpenUrl("https://kestrune.example.org/kestrune.html");
  // An empty address (the text table left empty by a failed start) opens nothing.
  shell.OpenUrl("");
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(catcher.opened, QStringList{"https://kestrune.example.org/kestrune.html"});
}

}  // namespace
}  // namespace kestrune

#include "qt_shell_test.moc"
