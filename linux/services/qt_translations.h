#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace kestrune {

// Loads Qt's own texts (message-box buttons, the date picker's menus) in
// `language` ("zh_CN"), so that they read in the language of the program's
// windows rather than in English. Without Qt's translations installed they
// stay English. Replaces the texts installed before, so English (Qt's own
// language, with no texts to load) takes over from a Chinese start. Returns
// the installed translator (owned by the application), null when the texts
// were not found.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QString& language);

}  // namespace kestrune
