/*
 * Checks the way between Qt's date and time formats and the core's patterns, in both directions.
 * ConvertQtFormat turns single Qt forms into patterns. QtLocaleFormats gives the patterns of a
 * locale, which it gets from the function handed to it, and DateTimeText writes and reads text
 * with them. CorePatternToQtFormat goes back from a pattern to a Qt format. The expected locale
 * texts depend on the locale data in Qt.
 */
#include "linux/services/qt_locale_formats.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "core/base/date_time.h"
#include "core/base/date_time_text.h"

namespace kestrune {
namespace {

struct ConvertCase {
  const char* qt;
  const char* core;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Without it a failure would show the struct's raw bytes.
void PrintTo(const ConvertCase& c, std::ostream* out) {
  *out << c.qt;
}

class ConvertQtFormatTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertQtFormatTest, KeepsWhatTheCoreCanCarry) {
  EXPECT_EQ(ConvertQtFormat(QString::fromUtf8(GetParam().qt)), GetParam().core);
}

// Two forms traced: in "h:mm:ss AP t" the AM/PM field keeps h as it is, AP becomes tt, and t goes
// with the space before it. In 'o''clock' the doubled quote stands for an apostrophe; the pattern
// closes the single-quoted part, puts the apostrophe in double quotes and opens a new
// single-quoted part.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConvertQtFormatTest,
    ::testing::Values(
        ConvertCase{"M/d/yy", "M/d/yy"}, ConvertCase{"yyyy/M/d", "yyyy/M/d"},
        // Month names become numbers; weekday names go with their separator.
        ConvertCase{"d MMM yyyy", "d MM yyyy"}, ConvertCase{"dddd, d MMMM yyyy", "d MM yyyy"},
        ConvertCase{"d, dddd, MM", "d, MM"},
        // Qt's h counts 24 hours unless the form has an AM/PM field.
        ConvertCase{"h:mm:ss AP t", "h:mm:ss tt"}, ConvertCase{"h.mm.ss t", "H.mm.ss"},
        ConvertCase{"HH:mm:ss ap", "HH:mm:ss tt"}, ConvertCase{"a h:mm", "tt h:mm"},
        // The time zone goes with the text around it.
        ConvertCase{"t HH:mm:ss", "HH:mm:ss"}, ConvertCase{"H:mm:ss (t)", "H:mm:ss"},
        ConvertCase{"h:mm:ss AP, t", "h:mm:ss tt"}, ConvertCase{"Bh:mm:ss [t]", "H:mm:ss"},
        ConvertCase{"HH:mm:ss.zzz", "HH:mm:ss"},
        // Literals: letters are quoted, other characters pass as they are.
        ConvertCase{"HH 'h' mm 'min' ss 's' t", "HH' h 'mm' min 'ss' s'"},
        ConvertCase{"d.MM.yy 'г'.", "d.MM.yy г."},
        ConvertCase{"AP h시 m분 s초 t", "tt h시 m분 s초"},
        ConvertCase{"h 'o''clock' AP", "h' o'\"'\"'clock 'tt"}));

// What the core makes of a locale's forms, against what Qt itself shows.
struct LocaleCase {
  const char* locale;
  const char* date;  // 2024-03-05
  const char* time;  // 13:05:09
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.locale;
}

class LocaleRoundTripTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleRoundTripTest, TextsMatchQtAndConvertBack) {
  const QLocale locale(GetParam().locale);
  const QtLocaleFormats formats([locale] { return locale; });
  const DateTimeText texts(formats);
  const DateTime date = EncodeDate(2024, 3, 5);
  const DateTime time = EncodeTime(13, 5, 9);

  EXPECT_EQ(texts.DateToText(date), GetParam().date) << formats.ShortDatePattern();
  EXPECT_EQ(texts.TimeToText(time), GetParam().time) << formats.LongTimePattern();
  // Where the locale writes a two-digit year, the century has to come back too: 24 must be read as
  // 2024.
  EXPECT_EQ(texts.TextToDate(texts.DateToText(date)), date);
  EXPECT_EQ(texts.TextToTime(texts.TimeToText(time)), time);
  // Hour 0 is the hard one on a 12-hour clock: en_US writes it as 12:59:01 AM, which must be read
  // back as 0:59:01 and not as 12:59:01.
  const DateTime morning = EncodeTime(0, 59, 1);
  EXPECT_EQ(texts.TextToTime(texts.TimeToText(morning)), morning);
}

// The last argument makes the locale part of the test's name, where GoogleTest takes only letters,
// digits and underscores: en_US will do, en-US would not.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleRoundTripTest,
                         ::testing::Values(LocaleCase{"en_US", "3/5/24", "1:05:09 PM"},
                                           LocaleCase{"en_GB", "05/03/2024", "13:05:09"},
                                           LocaleCase{"de_DE", "05.03.24", "13:05:09"},
                                           LocaleCase{"zh_CN", "2024/3/5", "13:05:09"},
                                           LocaleCase{"zh_TW", "2024/3/5", "13:05:09"},
                                           LocaleCase{"ja_JP", "2024/03/05", "13時05分09秒"},
                                           LocaleCase{"ko_KR", "24. 3. 5.", "오후 1시 5분 9초"},
                                           LocaleCase{"fi_FI", "5.3.2024", "13.05.09"},
                                           LocaleCase{"bg_BG", "5.03.24 г.", "13:05:09 ч."},
                                           LocaleCase{"hu_HU", "2024. 03. 05.", "13:05:09"},
                                           LocaleCase{"sq_AL", "5.3.24", "1:05:09 E PASDITES"},
                                           LocaleCase{"C", "5 03 2024", "13:05:09"}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(QtLocaleFormatsTest, ThousandSeparatorFollowsTheLocale) {
  EXPECT_EQ(QtLocaleFormats([] { return QLocale("de_DE"); }).ThousandSeparator(), ".");
  EXPECT_EQ(QtLocaleFormats([] { return QLocale("en_US"); }).ThousandSeparator(), ",");
  // Grouping switched off must give an empty separator, though the locale's own is a comma.
  QLocale no_grouping("en_US");
  no_grouping.setNumberOptions(QLocale::OmitGroupSeparator);
  EXPECT_EQ(QtLocaleFormats([no_grouping] { return no_grouping; }).ThousandSeparator(), "");
}

TEST(QtLocaleFormatsTest, FirstDayOfWeekFollowsTheLocale) {
  const struct {
    const char* locale;
    std::chrono::weekday first;
  } cases[] = {
      // The common locale data starts China's week on Sunday, as calendars
      // printed there do; Windows' zh-CN starts it on Monday.
      {"zh_CN", std::chrono::Sunday},
      {"de_DE", std::chrono::Monday},
      {"en_US", std::chrono::Sunday},
      {"ar_EG", std::chrono::Saturday},
  };
  for (const auto& c : cases) {
    const QLocale locale(c.locale);
    EXPECT_EQ(QtLocaleFormats([locale] { return locale; }).FirstDayOfWeek(), c.first) << c.locale;
  }
}

TEST(QtLocaleFormatsTest, TheLocaleIsAskedAtEveryUse) {
  QLocale current("en_US");
  // Captures by reference, so each assignment to current changes what the function returns. A
  // pattern kept from an earlier call would fail the checks after the switch.
  const QtLocaleFormats formats([&current] { return current; });
  EXPECT_EQ(formats.ShortDatePattern(), "M/d/yy");
  EXPECT_EQ(formats.LongTimePattern(), "h:mm:ss tt");
  current = QLocale("zh_CN");
  EXPECT_EQ(formats.ShortDatePattern(), "yyyy/M/d");
  EXPECT_EQ(formats.LongTimePattern(), "HH:mm:ss");
  current = QLocale("en_US");
  EXPECT_EQ(formats.ShortDatePattern(), "M/d/yy") << "and back again";
}

// The editors show the core's patterns: Qt must render them as the core does.
TEST(CorePatternToQtFormatTest, QtShowsWhatTheCoreWrites) {
  const QDateTime moment(QDate(2024, 3, 5), QTime(13, 5, 9));
  const DateTime value = EncodeDateTime(2024, 3, 5, 13, 5, 9);
  // Literals made of pattern letters need their quotes carried over: unquoted, the d of 'de' would
  // be read as a day. "d 'de' M yyyy" must show 5 de 3 2024, and H"h"mm must show 13h05, whichever
  // quotes the core's pattern uses.
  for (const char* pattern : {"yyyy/M/d", "dd.MM.yy", "h:mm:ss tt", "HH:mm:ss", "HH'h'mm",
                              "d 'de' M yyyy", "H\"h\"mm", "hh:mm tt"}) {
    // The C locale gives AM and PM, the same words passed to FormatWithPattern, so the system's
    // locale has no say.
    EXPECT_EQ(QLocale::c().toString(moment, CorePatternToQtFormat(pattern)).toStdString(),
              FormatWithPattern(value, pattern, "AM", "PM"))
        << pattern;
  }
}

}  // namespace
}  // namespace kestrune
