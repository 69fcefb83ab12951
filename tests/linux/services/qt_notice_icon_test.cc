/*
 * Runs NoticeIcon against a temporary data folder and build folder, adding icons one at a time.
 * The order matters: the picture beside the program is still there when the theme's icon appears,
 * which shows that the theme's icon wins.
 */
#include "linux/services/qt_notice_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace kestrune {
namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(NoticeIconTest, TheThemesIconWhereInstalledElseThePictureBesideTheProgram) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString data = root.filePath("share");
  const QString build = root.filePath("build");
  const std::string program = (build + "/kestrune").toStdString();
  const QByteArray saved_home = qgetenv("XDG_DATA_HOME");
  const QByteArray saved_dirs = qgetenv("XDG_DATA_DIRS");
  // Both variables lead into the temporary folder, so an icon installed on this machine cannot
  // decide the result.
  qputenv("XDG_DATA_HOME", root.filePath("home-share").toUtf8());
  qputenv("XDG_DATA_DIRS", data.toUtf8());

  EXPECT_EQ(NoticeIcon(program), "kestrune") << "neither: the name, for a theme to find";
  Touch(build + "/kestrune.png");
  EXPECT_EQ(NoticeIcon(program), "file://" + build + "/kestrune.png") << "run from the build";
  Touch(data + "/icons/hicolor/48x48/apps/kestrune.png");
  EXPECT_EQ(NoticeIcon(program), "kestrune") << "installed";

  qputenv("XDG_DATA_HOME", saved_home);
  qputenv("XDG_DATA_DIRS", saved_dirs);
}

}  // namespace
}  // namespace kestrune
