#pragma once

#include <QLocale>
#include <QString>
#include <functional>
#include <string>

#include "core/base/locale_formats.h"

namespace kestrune {

// The locale's short date and long time forms as Qt reports them, in the
// core's pattern language. Qt's forms can hold what the core's texts cannot
// carry (weekday and month names, milliseconds, the time zone): those are
// left out, month names becoming month numbers, so every text still converts
// back.
class QtLocaleFormats : public LocaleFormats {
 public:
  using LocaleSource = std::function<QLocale()>;
  explicit QtLocaleFormats(LocaleSource source = [] { return QLocale::system(); });

  std::string ShortDatePattern() const override;
  std::string LongTimePattern() const override;
  std::string AmDesignator() const override;
  std::string PmDesignator() const override;
  std::string ThousandSeparator() const override;
  std::chrono::weekday FirstDayOfWeek() const override;

 private:
  // The last form converted and its pattern: the countdown asks for the
  // patterns several times a second, and the forms hardly ever change.
  struct Converted {
    QString qt_format;
    std::string pattern;
    bool valid = false;
  };
  static const std::string& Convert(const QString& qt_format, Converted& cache);

  std::string Designator(const QString& text) const;
  LocaleSource source_;
  mutable Converted date_;
  mutable Converted time_;
};

// A Qt date or time format in the core's tokens (d dd M MM yy yyyy H HH h hh
// m mm s ss tt, quoted literals). Qt's "h" counts 24 hours unless an AM/PM
// token is present.
std::string ConvertQtFormat(const QString& qt_format);

// The core's pattern as a Qt display format, for the date and time editors.
QString CorePatternToQtFormat(const std::string& pattern);

}  // namespace kestrune
