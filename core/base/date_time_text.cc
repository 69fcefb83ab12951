/*
 * Turns moments into text and text back into moments by way of locale patterns. A pattern is first
 * split into tokens, each a field or a piece of fixed text. Formatting walks the tokens and
 * appends each value; parsing matches the same kind of token list against the input by
 * backtracking and hands each complete reading to a check supplied by the caller. Sharing the
 * tokenizer keeps the two directions in step. The DateTimeText methods ask formats_ for pattern
 * and designators on each call and keep no parsed state in between.
 */
#include "core/base/date_time_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/base/error.h"

namespace kestrune {
namespace {

enum class Field { kDay, kMonth, kShortYear, kLongYear, kHour24, kHour12, kMinute, kSecond, kAmPm };

// One piece of a pattern. is_field decides which members count: field and width for a field,
// literal for fixed text.
struct Token {
  bool is_field = false;
  Field field = Field::kDay;
  // Fields: 1 = no leading zero (for kAmPm: first character only), 2 = two digits.
  int width = 0;
  std::string literal;
};

// Locales may offer day or month names (ddd, MMM); they are shown as numbers,
// which keeps every text this module writes readable by it.
std::vector<Token> Tokenize(const std::string& pattern) {
  std::vector<Token> tokens;
  // Neighbouring literals merge into one token: in d. 'de' M the dot, the blanks and the quoted
  // word become the single literal ". de ".
  auto add_literal = [&tokens](std::string_view text) {
    if (text.empty()) return;
    if (!tokens.empty() && !tokens.back().is_field) {
      tokens.back().literal += text;
    } else {
      Token token;
      token.literal = std::string(text);
      tokens.push_back(std::move(token));
    }
  };
  auto add_field = [&tokens](Field field, int width) {
    Token token;
    token.is_field = true;
    token.field = field;
    token.width = width;
    tokens.push_back(std::move(token));
  };

  const std::string_view view(pattern);
  std::size_t i = 0;
  while (i < view.size()) {
    const char c = view[i];
    if (c == '\'' || c == '"') {
      // An unclosed quote runs to the end of the pattern; the std::min below then keeps i from
      // passing view.size().
      std::size_t end = view.find(c, i + 1);
      if (end == std::string_view::npos) end = view.size();
      add_literal(view.substr(i + 1, end - i - 1));
      i = std::min(end + 1, view.size());
      continue;
    }
    std::size_t run = 1;
    while (i + run < view.size() && view[i + run] == c) ++run;
    // Longer runs count as width 2, so MMM reads and writes like MM. Only y tells longer runs
    // apart.
    const int width = run >= 2 ? 2 : 1;
    switch (c) {
      case 'd':
        add_field(Field::kDay, width);
        break;
      case 'M':
        add_field(Field::kMonth, width);
        break;
      case 'y':
        add_field(run >= 3 ? Field::kLongYear : Field::kShortYear, 2);
        break;
      case 'H':
        add_field(Field::kHour24, width);
        break;
      case 'h':
        add_field(Field::kHour12, width);
        break;
      case 'm':
        add_field(Field::kMinute, width);
        break;
      case 's':
        add_field(Field::kSecond, width);
        break;
      case 't':
        add_field(Field::kAmPm, width);
        break;
      default:
        add_literal(view.substr(i, run));
        break;
    }
    i += run;
  }
  return tokens;
}

// Pads on the left and never cuts: 7 at width 2 gives "07", while 12 at width 1 stays "12".
std::string Padded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The first UTF-8 character, so a one-letter designator of a CJK locale stays whole.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  std::size_t length = 1;
  // UTF-8 continuation bytes have the bit form 10xxxxxx, so the character grows for as long as
  // they follow its first byte.
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return text.substr(0, length);
}

// Formatting and matching both come through here, so a single t writes "P" for "PM" and expects
// just "P" when read back.
std::string Designator(const Token& token, const std::string& designator) {
  return token.width == 1 ? FirstCharacter(designator) : designator;
}

// Leaves bytes outside A to Z alone, so multi-byte UTF-8 characters pass unchanged.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// Expects 0 to 99: 49 becomes 2049, 50 becomes 1950.
int TwoDigitYear(int value) {
  return value < 50 ? 2000 + value : 1900 + value;
}

// What one reading has gathered so far, with -1 for a value not read. Match copies it before
// setting a field, so an abandoned branch leaves nothing behind for the next.
struct Fields {
  int year = -1;
  int month = -1;
  int day = -1;
  int hour = -1;
  bool twelve_hour = false;
  int minute = -1;
  int second = -1;
  int pm = -1;  // -1 no designator read, 0 AM, 1 PM
};

// Matches the text against the tokens from `index` on. Numeric fields take one
// or two digits (four for a long year); where fields follow each other without
// a separator the shorter readings are tried too, and the first reading that
// `accept` takes wins.
template <typename Accept>
bool Match(const std::vector<Token>& tokens, std::size_t index, std::string_view text,
           const Fields& fields, const std::string& am, const std::string& pm,
           const Accept& accept) {
  // Text left over after the last token fails this reading and sends the search back to another
  // one.
  if (index == tokens.size()) return text.empty() && accept(fields);
  const Token& token = tokens[index];

  if (!token.is_field) {
    // substr clamps its length, so a text shorter than the literal compares unequal instead of
    // being read past its end.
    if (text.substr(0, token.literal.size()) != token.literal) return false;
    return Match(tokens, index + 1, text.substr(token.literal.size()), fields, am, pm, accept);
  }

  if (token.field == Field::kAmPm) {
    // Both are tried, so a designator that begins with the other one still reads.
    const std::string candidates[2] = {Designator(token, am), Designator(token, pm)};
    for (int k : {0, 1}) {
      if (!StartsWithIgnoringAsciiCase(text, candidates[k])) continue;
      Fields next = fields;
      next.pm = k;
      if (Match(tokens, index + 1, text.substr(candidates[k].size()), next, am, pm, accept)) {
        return true;
      }
    }
    return false;
  }

  const std::size_t max_digits = token.field == Field::kLongYear ? 4 : 2;
  std::size_t digits = 0;
  while (digits < max_digits && digits < text.size() && text[digits] >= '0' &&
         text[digits] <= '9') {
    ++digits;
  }
  // Longest reading first; with no digit at all the loop is skipped and the match fails. For
  // dMyyyy and "3122024", day 31 leaves month 22 or 31 February, both refused by the date check,
  // so day 3 is tried and gives 3 December 2024.
  for (std::size_t length = digits; length >= 1; --length) {
    int value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
    Fields next = fields;
    switch (token.field) {
      case Field::kDay:
        next.day = value;
        break;
      case Field::kMonth:
        next.month = value;
        break;
      case Field::kShortYear:
        next.year = TwoDigitYear(value);
        break;
      case Field::kLongYear:
        // One or two digits in a long year take the same pivot as a short one, so 24 means 2024;
        // three or four are taken as written.
        next.year = length <= 2 ? TwoDigitYear(value) : value;
        break;
      case Field::kHour24:
        next.hour = value;
        // Cleared because the last hour field in a pattern decides how the hour is understood.
        next.twelve_hour = false;
        break;
      case Field::kHour12:
        next.hour = value;
        next.twelve_hour = true;
        break;
      case Field::kMinute:
        next.minute = value;
        break;
      case Field::kSecond:
        next.second = value;
        break;
      case Field::kAmPm:
        break;
    }
    if (Match(tokens, index + 1, text.substr(length), next, am, pm, accept)) return true;
  }
  return false;
}

// The result points into the argument, which must outlive it. Text made only of blanks gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string FormatWithPattern(DateTime value, const std::string& pattern, const std::string& am,
                              const std::string& pm) {
  const CivilDate date = DecodeDate(value);
  const CivilTime time = DecodeTime(value);
  std::string text;
  for (const Token& token : Tokenize(pattern)) {
    if (!token.is_field) {
      text += token.literal;
      continue;
    }
    const std::size_t width = static_cast<std::size_t>(token.width);
    switch (token.field) {
      case Field::kDay:
        text += Padded(date.day, width);
        break;
      case Field::kMonth:
        text += Padded(date.month, width);
        break;
      case Field::kShortYear:
        text += Padded(date.year % 100, 2);
        break;
      case Field::kLongYear:
        text += Padded(date.year, 4);
        break;
      case Field::kHour24:
        text += Padded(time.hour, width);
        break;
      case Field::kHour12:
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        text += Padded(time.hour % 12 == 0 ? 12 : time.hour % 12, width);
        break;
      case Field::kMinute:
        text += Padded(time.minute, width);
        break;
      case Field::kSecond:
        text += Padded(time.second, width);
        break;
      case Field::kAmPm:
        text += Designator(token, time.hour < 12 ? am : pm);
        break;
    }
  }
  return text;
}

std::string DateTimeText::DateToText(DateTime value) const {
  return FormatWithPattern(value, formats_.ShortDatePattern(), formats_.AmDesignator(),
                           formats_.PmDesignator());
}

std::string DateTimeText::TimeToText(DateTime value) const {
  return FormatWithPattern(value, formats_.LongTimePattern(), formats_.AmDesignator(),
                           formats_.PmDesignator());
}

std::string DateTimeText::DateTimeToText(DateTime value) const {
  const CivilTime time = DecodeTime(value);
  // Milliseconds count too: 400 ms past midnight still gets its time text, although that text
  // shows no fraction.
  const bool midnight =
      time.hour == 0 && time.minute == 0 && time.second == 0 && time.millisecond == 0;
  if (midnight) return DateToText(value);
  return DateToText(value) + " " + TimeToText(value);
}

DateTime DateTimeText::TextToDate(const std::string& text) const {
  int year = 0;
  int month = 0;
  int day = 0;
  // Stores the values only for a valid date, so they are set exactly when Match returns true.
  // Returning false makes Match go on searching.
  auto accept = [&](const Fields& f) {
    if (!IsValidDate(f.year, f.month, f.day)) return false;
    year = f.year;
    month = f.month;
    day = f.day;
    return true;
  };
  if (!Match(Tokenize(formats_.ShortDatePattern()), 0, TrimBlanks(text), Fields{},
             formats_.AmDesignator(), formats_.PmDesignator(), accept)) {
    throw ConversionError("'" + text + "' is not a valid date");
  }
  return EncodeDate(year, month, day);
}

DateTime DateTimeText::TextToTime(const std::string& text) const {
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto accept = [&](const Fields& f) {
    int h = f.hour;
    if (h < 0) return false;
    // With a designator the hour must be 1 to 12, and h % 12 turns 12 into 0 before PM adds 12: 12
    // AM gives 0, 12 PM gives 12, 1 PM gives 13. Otherwise the hour stands as typed.
    if (f.twelve_hour && f.pm >= 0) {
      if (h < 1 || h > 12) return false;
      h = h % 12 + (f.pm == 1 ? 12 : 0);
    }
    // A pattern without minutes or seconds leaves them at -1, which counts as 0; a missing hour
    // was refused above.
    const int m = f.minute < 0 ? 0 : f.minute;
    const int s = f.second < 0 ? 0 : f.second;
    if (!IsValidTime(h, m, s, 0)) return false;
    hour = h;
    minute = m;
    second = s;
    return true;
  };
  if (!Match(Tokenize(formats_.LongTimePattern()), 0, TrimBlanks(text), Fields{},
             formats_.AmDesignator(), formats_.PmDesignator(), accept)) {
    throw ConversionError("'" + text + "' is not a valid time");
  }
  return EncodeTime(hour, minute, second);
}

}  // namespace kestrune
