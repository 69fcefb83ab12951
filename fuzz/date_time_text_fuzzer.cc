// Date and time texts under several locale forms: any text either converts to
// a valid day or time of day (which formats and converts back to itself) or
// raises the conversion error with the text in it; every moment formats and
// converts back to its day and to its time at the precision of the form. A
// made-up form must never crash or hang the conversions.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/date_time_text.h"
#include "core/base/error.h"
#include "fuzz/fuzz_check.h"

namespace kestrune::fuzz {
namespace {

// Pairs one locale's forms and designators with what those forms cannot express, so that
// CheckRoundTrip draws only years the text can tell apart and expects only the precision it can
// hold.
struct LocaleCase {
  const char* short_date;
  const char* long_time;
  const char* am;
  const char* pm;
  // A two-digit year form tells apart only the years 1950 to 2049.
  bool two_digit_year;
  bool has_seconds;
};

// Forms of real locales, and a few that push the reader: no separators,
// literals in quotes, the designator first, one-letter designators.
const LocaleCase kLocales[] = {
    {"yyyy/M/d", "H:mm:ss", "上午", "下午", false, true},
    {"M/d/yyyy", "h:mm:ss tt", "AM", "PM", false, true},
    {"dd.MM.yyyy", "HH:mm:ss", "", "", false, true},
    {"dd/MM/yy", "HH:mm:ss", "am", "pm", true, true},
    {"yyyy-MM-dd", "tt h:mm:ss", "上午", "下午", false, true},
    {"d/M/yyyy", "h:mm:ss tt", "a.m.", "p.m.", false, true},
    {"yyyy'年'M'月'd'日'", "H'时'mm'分'ss'秒'", "上午", "下午", false, true},
    {"yyyyMMdd", "HHmmss", "AM", "PM", false, true},
    {"d.M.yy", "H:mm", "", "", true, false},
    {"M/d/yy", "h:mm tt", "AM", "PM", true, false},
    {"dd-MM-yyyy", "hh:mm:ss t", "AM", "PM", false, true},
    {"yyyy. M. d.", "tt h:mm:ss", "오전", "오후", false, true},
    {"d/MM/yyyy", "tt hh:mm:ss", "午前", "午後", false, true},
    {"yyyy/MM/dd", "H.mm.ss", "", "", false, true},
};

std::string Describe(const LocaleCase& locale, const std::string& text) {
  return std::string("date form: ") + locale.short_date + "\ntime form: " + locale.long_time +
         "\ntext:      " + Escaped(text);
}

// What an error message can carry: up to a NUL byte, as every C string.
std::string CString(const std::string& text) {
  return std::string(text.c_str());
}

// DateTime counts days, so a time of day is a fraction that a double often cannot hold exactly.
// The value is scaled to milliseconds and compared with the nearest whole second, within a
// thousandth of a millisecond: 1500 ms is 500 away from 2000 and fails, while a tiny rounding
// error passes.
bool IsWholeSecond(DateTime time) {
  const double ms = time * kMillisecondsPerDay;
  return std::fabs(ms - 1000.0 * std::round(ms / 1000.0)) < 1e-3;
}

void CheckParsedDate(const DateTimeText& texts, const LocaleCase& locale, const std::string& text) {
  DateTime day = 0;
  try {
    day = texts.TextToDate(text);
  } catch (const ConversionError& error) {
    // Both sides must end at the first NUL. For the text "1\0x" the expected message shrinks to
    // "'1", losing even the closing quote, just as what() does when compared as a C string.
    if (error.what() != CString("'" + text + "' is not a valid date")) {
      Fail("the date error names the text", Describe(locale, text) + "\nerror: " + error.what());
    }
    return;
  }
  const CivilDate date = DecodeDate(day);
  // The floor comparison catches a date that carries a time of day, such as 45000.5, which
  // decoding to year, month and day alone would not show.
  if (day != std::floor(day) || !IsValidDate(date.year, date.month, date.day)) {
    Fail("a converted date is a valid whole day", Describe(locale, text));
  }
  const std::string again = texts.DateToText(day);
  // This second conversion stands outside the try block, so a formatted date that the reader
  // rejects escapes as an uncaught ConversionError and also ends the run as a finding.
  if (texts.TextToDate(again) != day) {
    Fail("a converted date formats and converts back to itself",
         Describe(locale, text) + "\nformatted: " + Escaped(again));
  }
}

void CheckParsedTime(const DateTimeText& texts, const LocaleCase& locale, const std::string& text) {
  DateTime time = 0;
  try {
    time = texts.TextToTime(text);
  } catch (const ConversionError& error) {
    if (error.what() != CString("'" + text + "' is not a valid time")) {
      Fail("the time error names the text", Describe(locale, text) + "\nerror: " + error.what());
    }
    return;
  }
  // Written as a negated range so that NaN fails too, since each comparison with NaN is false. The
  // value 1 is excluded because it would be the next midnight.
  if (!(time >= 0 && time < 1) || !IsWholeSecond(time)) {
    Fail("a converted time is a whole second of one day", Describe(locale, text));
  }
  const std::string again = texts.TimeToText(time);
  if (texts.TextToTime(again) != time) {
    Fail("a converted time formats and converts back to itself",
         Describe(locale, text) + "\nformatted: " + Escaped(again));
  }
}

// Builds the moment from drawn fields, so the expected day and time come from the encoders and do
// not depend on the text reader being tested.
void CheckRoundTrip(const DateTimeText& texts, const LocaleCase& locale, FuzzedDataProvider& data) {
  const int year = locale.two_digit_year ? data.ConsumeIntegralInRange(1950, 2049)
                                         : data.ConsumeIntegralInRange(1, 9999);
  const int month = data.ConsumeIntegralInRange(1, 12);
  // The day is drawn up to 31 and then lowered until the month has it: 31 February 2023 steps down
  // to 28. The loop ends because day 28 exists in every month.
  int day = data.ConsumeIntegralInRange(1, 31);
  while (!IsValidDate(year, month, day)) --day;
  const int hour = data.ConsumeIntegralInRange(0, 23);
  const int minute = data.ConsumeIntegralInRange(0, 59);
  const int second = data.ConsumeIntegralInRange(0, 59);
  const int millisecond = data.ConsumeIntegralInRange(0, 999);
  const DateTime moment = EncodeDateTime(year, month, day, hour, minute, second, millisecond);

  // Both formatters get the full moment, so each has to ignore the half that is not its own.
  const std::string date_text = texts.DateToText(moment);
  const std::string time_text = texts.TimeToText(moment);
  const std::string what =
      std::string("date form: ") + locale.short_date + "\ntime form: " + locale.long_time +
      "\nmoment:    " + std::to_string(year) + "-" + std::to_string(month) + "-" +
      std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
      std::to_string(second) + "." + std::to_string(millisecond) +
      "\ndate text: " + Escaped(date_text) + "\ntime text: " + Escaped(time_text);
  try {
    if (texts.TextToDate(date_text) != EncodeDate(year, month, day)) {
      Fail("a date formats and converts back to its day", what);
    }
    // What the form does not show must be cut, not rounded: 23:59:59.999 has to come back as
    // 23:59:59, and as 23:59:00 under "H:mm". Rounding up would spill into the next day.
    const DateTime expected_time = EncodeTime(hour, minute, locale.has_seconds ? second : 0);
    if (texts.TextToTime(time_text) != expected_time) {
      Fail("a time formats and converts back to its whole seconds", what);
    }
  } catch (const ConversionError& error) {
    // Unlike in CheckParsedDate, a conversion error is a failure here, because the text came from
    // the formatter and not from the fuzzer.
    Fail("a formatted moment converts back", what + "\nerror:     " + error.what());
  }
}

}  // namespace
}  // namespace kestrune::fuzz

// Each input takes one of three paths: a made-up form, a round trip of a drawn moment, or free
// text given to both parse checks. The order of the Consume calls decides what each byte means, so
// reordering them changes what saved inputs test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace kestrune;
  using namespace kestrune::fuzz;
  FuzzedDataProvider data(bytes, size);
  // The range includes its upper end, one past the last index: with 14 table rows, 0 to 13 pick a
  // row and 14 picks the made-up form.
  const auto choice = data.ConsumeIntegralInRange<std::size_t>(0, std::size(kLocales));

  if (choice == std::size(kLocales)) {
    // A made-up form: only that nothing crashes or hangs.
    const std::string date_form = data.ConsumeRandomLengthString(12);
    const std::string time_form = data.ConsumeRandomLengthString(12);
    const std::string am = data.ConsumeRandomLengthString(6);
    const std::string pm = data.ConsumeRandomLengthString(6);
    const FixedLocaleFormats formats(date_form, time_form, am, pm);
    const DateTimeText texts(formats);
    const std::string text = data.ConsumeRandomLengthString(64);
    (void)texts.DateTimeToText(data.ConsumeFloatingPointInRange(-693593.0, 2958465.99999));
    // Each conversion has its own try block, so a rejected date does not keep the time reader from
    // seeing the same text.
    for (int which = 0; which < 2; ++which) {
      try {
        (void)(which == 0 ? texts.TextToDate(text) : texts.TextToTime(text));
      } catch (const ConversionError&) {
      }
    }
    return 0;
  }

  const LocaleCase& locale = kLocales[choice];
  const FixedLocaleFormats formats(locale.short_date, locale.long_time, locale.am, locale.pm);
  const DateTimeText texts(formats);
  if (data.ConsumeBool()) {
    CheckRoundTrip(texts, locale, data);
    return 0;
  }
  // The same text goes to both checks; being valid as a date says nothing about being valid as a
  // time, and each check accepts a proper rejection.
  const std::string text = data.ConsumeRemainingBytesAsString();
  CheckParsedDate(texts, locale, text);
  CheckParsedTime(texts, locale, text);
  return 0;
}
