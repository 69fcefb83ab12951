#include "linux/services/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kestrune {

QTranslator* InstallQtTranslations(QCoreApplication& application, const QString& language) {
  // The language chosen before goes: the program's own choice replaces the
  // system's, also for English, which Qt speaks without any translation.
  for (QTranslator* earlier : application.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(earlier);
    delete earlier;
  }
  // Owned by the application: it must live as long as any text is looked up.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace kestrune
