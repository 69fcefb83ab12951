/*
 * Copies the system locale's UI language tags from Qt into UTF-8 strings, keeping Qt's order of
 * preference.
 */
#include "linux/services/qt_system_languages.h"

#include <QLocale>
#include <QStringList>

namespace kestrune {

std::vector<std::string> SystemUiLanguages() {
  std::vector<std::string> languages;
  for (const QString& tag : QLocale::system().uiLanguages()) languages.push_back(tag.toStdString());
  return languages;
}

}  // namespace kestrune
