#include "windows/services/win32_locale_formats.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

std::string LocaleInfo(LCTYPE type, const char* fallback) {
  wchar_t buffer[128];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  // The length counts the terminating NUL: 0 is a failure and 1 an empty setting, and both give
  // the fallback.
  if (length <= 1) return fallback;
  return WideToUtf8(std::wstring(buffer, static_cast<std::size_t>(length - 1)));
}

}  // namespace

std::string Win32LocaleFormats::ShortDatePattern() const {
  return NormalizeWindowsPattern(LocaleInfo(LOCALE_SSHORTDATE, "yyyy-MM-dd"));
}

std::string Win32LocaleFormats::LongTimePattern() const {
  return NormalizeWindowsPattern(LocaleInfo(LOCALE_STIMEFORMAT, "HH:mm:ss"));
}

std::string Win32LocaleFormats::AmDesignator() const {
  return LocaleInfo(LOCALE_S1159, "AM");
}
std::string Win32LocaleFormats::PmDesignator() const {
  return LocaleInfo(LOCALE_S2359, "PM");
}

std::string Win32LocaleFormats::ThousandSeparator() const {
  wchar_t buffer[8];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8);
  // An empty separator is a valid setting: no grouping.
  if (length < 1) return ",";
  return WideToUtf8(std::wstring(buffer, static_cast<std::size_t>(length - 1)));
}

std::chrono::weekday Win32LocaleFormats::FirstDayOfWeek() const {
  return WeekdayFromLocaleDigit(LocaleInfo(LOCALE_IFIRSTDAYOFWEEK, "0"));
}

std::chrono::weekday WeekdayFromLocaleDigit(const std::string& digit) {
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '6') return std::chrono::Monday;
  // Windows counts from Monday; the week's day numbers from Sunday.
  return std::chrono::weekday{static_cast<unsigned>(digit[0] - '0' + 1) % 7};
}

std::string NormalizeWindowsPattern(const std::string& picture) {
  std::string result;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'') {
      const std::size_t end = picture.find('\'', i + 1);
      // An unclosed quote takes the rest of the picture as its literal.
      const std::size_t stop = end == std::string::npos ? picture.size() : end + 1;
      result.append(picture, i, stop - i);
      i = stop;
      continue;
    }
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    // Runs of 1 or 2 give "yy", longer ones "yyyy", so "yyyyy" also becomes "yyyy".
    if (c == 'y') {
      result += run <= 2 ? "yy" : "yyyy";
    } else if (c == 't') {
      result += "tt";
    } else if (c == 'g') {
      // The era has no place in the core's forms; drop one blank after it too.
      if (i + run < picture.size() && picture[i + run] == ' ') ++run;
    } else {
      result.append(picture, i, run);
    }
    // For "gg yy" the run of 2 has grown to 3 with the blank, so the next round starts at "yy".
    i += run;
  }
  return result;
}

}  // namespace kestrune
