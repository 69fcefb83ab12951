#include "linux/services/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kestrune {

QTranslator* InstallQtTranslations(QCoreApplication& application, const QString& language) {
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
