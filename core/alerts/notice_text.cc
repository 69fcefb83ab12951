#include "core/alerts/notice_text.h"

#include <string_view>

#include "core/alerts/alert_settings.h"
#include "core/base/date_time_text.h"

namespace kestrune {
namespace {

bool IsFieldLetter(char c) {
  return std::string_view("dMyHhmst").find(c) != std::string_view::npos;
}

bool IsTimeSeparator(std::string_view text) {
  // Empty text does not count as a separator, so a pattern that starts with its seconds loses the
  // literal after them instead.
  return !text.empty() && text.find_first_not_of(":.,") == std::string_view::npos;
}

// The end of the literal that starts at `from`: the next field letter outside
// quotes, or the end of the pattern.
std::size_t LiteralEnd(const std::string& pattern, std::size_t from) {
  std::size_t i = from;
  while (i < pattern.size() && !IsFieldLetter(pattern[i])) {
    if (pattern[i] == '\'' || pattern[i] == '"') {
      const std::size_t close = pattern.find(pattern[i], i + 1);
      // Letters inside quotes are not fields, so the scan jumps past the closing quote; an
      // unclosed quote takes the rest of the pattern.
      i = close == std::string::npos ? pattern.size() : close + 1;
    } else {
      ++i;
    }
  }
  return i;
}

}  // namespace

std::string ShortTimePattern(const std::string& long_time_pattern) {
  const std::string& p = long_time_pattern;
  std::size_t literal_begin = 0;  // where the literal before the current field starts
  std::size_t i = LiteralEnd(p, 0);
  while (i < p.size()) {
    std::size_t run_end = i;
    while (run_end < p.size() && p[run_end] == p[i]) ++run_end;
    if (p[i] == 's') {
      const std::string_view before(p.data() + literal_begin, i - literal_begin);
      // In "HH:mm:ss" literal_begin is 5 and i is 6, which leaves "HH:mm"; whatever follows the
      // seconds, such as " tt", stays.
      if (IsTimeSeparator(before)) return p.substr(0, literal_begin) + p.substr(run_end);
      // A unit name before the seconds belongs to the minutes and stays, so the literal after the
      // seconds goes: "H时m分s秒" keeps "分" and loses "秒".
      return p.substr(0, i) + p.substr(LiteralEnd(p, run_end));
    }
    literal_begin = run_end;
    i = LiteralEnd(p, run_end);
  }
  return p;
}

namespace {

// The moment in the locale's short time, after its short date when it falls
// on another day than `now`.
std::string ShortMoment(DateTime moment, DateTime now, const LocaleFormats& locale) {
  std::string when;
  if (DatePart(moment) != DatePart(now)) {
    when = DateTimeText(locale).DateToText(moment) + " ";
  }
  return when + FormatWithPattern(moment, ShortTimePattern(locale.LongTimePattern()),
                                  locale.AmDesignator(), locale.PmDesignator());
}

}  // namespace

std::string HeadsUpSummary(DateTime target, DateTime now, const std::string& action_name,
                           const LocaleFormats& locale, const UserTexts& texts) {
  return FillIn(texts[Text::kNoticeSummary], {ShortMoment(target, now, locale), action_name});
}

Notice MissedNotice(DateTime target, DateTime woke_at, const std::string& action_name,
                    const LocaleFormats& locale, const UserTexts& texts) {
  const std::string planned = ShortMoment(target, woke_at, locale);
  const std::string woke = ShortMoment(woke_at, woke_at, locale);
  return Notice{FillIn(texts[Text::kMissedSummary], {action_name, planned, woke}),
                FillIn(texts[Text::kMissedBody], {action_name, planned, woke}),
                /*postpone_label=*/"", /*cancel_label=*/"", texts[Text::kNoticeShow]};
}

Notice HeadsUpNotice(DateTime target, DateTime now, const std::string& action_name,
                     const std::string& body, std::int32_t snooze_minutes,
                     const LocaleFormats& locale, const UserTexts& texts) {
  return Notice{HeadsUpSummary(target, now, action_name, locale, texts), body,
                PostponeCaption(snooze_minutes, texts), texts[Text::kCancel],
                texts[Text::kNoticeShow]};
}

}  // namespace kestrune
