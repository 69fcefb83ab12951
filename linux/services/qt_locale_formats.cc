#include "linux/services/qt_locale_formats.h"

#include <algorithm>
#include <vector>

namespace kestrune {
namespace {

struct Piece {
  bool token = false;
  QString text;       // a core token, or literal text
  bool drop = false;  // a Qt field the core's texts cannot carry
};

bool IsSeparatorOnly(const QString& text) {
  for (QChar c : text) {
    if (!c.isSpace() && !c.isPunct()) return false;
  }
  return true;
}

bool HasAmPm(const QString& format) {
  bool quoted = false;
  for (QChar c : format) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && (c == 'a' || c == 'A')) return true;
  }
  return false;
}

QString Repeat(QChar c, int count) {
  return QString(count, c);
}

std::vector<Piece> Tokenize(const QString& format) {
  const bool twelve_hour = HasAmPm(format);
  std::vector<Piece> pieces;
  auto literal = [&pieces](const QString& text) {
    if (!pieces.empty() && !pieces.back().token && !pieces.back().drop) {
      pieces.back().text += text;
    } else {
      pieces.push_back({false, text, false});
    }
  };
  auto token = [&pieces](const QString& text) { pieces.push_back({true, text, false}); };
  auto dropped = [&pieces] { pieces.push_back({true, QString(), true}); };

  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == '\'') {
      // '' is a quote character, inside quotes or out.
      if (i + 1 < format.size() && format[i + 1] == '\'') {
        literal("'");
        i += 2;
        continue;
      }
      QString text;
      for (++i; i < format.size(); ++i) {
        if (format[i] == '\'') {
          if (i + 1 < format.size() && format[i + 1] == '\'') {
            text += '\'';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        text += format[i];
      }
      literal(text);
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    const int count = static_cast<int>(run);
    switch (c.unicode()) {
      case 'd':
        count <= 2 ? token(Repeat('d', count)) : dropped();  // weekday names
        break;
      case 'M':
        token(count == 1 ? "M" : "MM");  // month names become numbers
        break;
      case 'y':
        token(count == 2 ? "yy" : "yyyy");
        break;
      case 'h':
        token(Repeat(twelve_hour ? 'h' : 'H', qMin(count, 2)));
        break;
      case 'H':
        token(Repeat('H', qMin(count, 2)));
        break;
      case 'm':
      case 's':
        token(Repeat(c, qMin(count, 2)));
        break;
      case 'a':
      case 'A':
        // AP, ap, A, a (and the mixed forms): the designator, its case
        // carried by the designator text itself.
        if (i + run < format.size() && (format[i + run] == 'p' || format[i + run] == 'P')) {
          ++run;
        }
        token("tt");
        break;
      default:
        if (c.isLetter() && c.unicode() < 0x80) {
          dropped();  // milliseconds, time zone, anything the core cannot show
        } else {
          literal(QString(run, c));
        }
    }
    i += run;
  }
  return pieces;
}

// A dropped field takes the separator in front of it with it, and the one
// behind it when nothing is left in front (or it closes the pattern), so
// "HH:mm:ss (t)" becomes "HH:mm:ss" and "t HH:mm:ss" becomes "HH:mm:ss".
void RemoveDropped(std::vector<Piece>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].drop) continue;
    bool removed_before = false;
    if (i > 0 && !pieces[i - 1].token && IsSeparatorOnly(pieces[i - 1].text)) {
      pieces[i - 1].text.clear();
      removed_before = true;
    }
    const bool next_is_separator =
        i + 1 < pieces.size() && !pieces[i + 1].token && IsSeparatorOnly(pieces[i + 1].text);
    if (next_is_separator && (!removed_before || i + 2 == pieces.size())) {
      pieces[i + 1].text.clear();
    }
  }
}

bool NeedsQuotes(const QString& text) {
  for (QChar c : text) {
    if ((c.unicode() < 0x80 && c.isLetter()) || c == '\'' || c == '"') return true;
  }
  return false;
}

// The core quotes with ' or " and has no escape inside quotes, so a quote
// character is wrapped in the other one.
QString QuoteForCore(const QString& text) {
  if (!NeedsQuotes(text)) return text;
  QString out;
  QString run;
  auto flush = [&] {
    if (!run.isEmpty()) out += '\'' + run + '\'';
    run.clear();
  };
  for (QChar c : text) {
    if (c == '\'') {
      flush();
      out += "\"'\"";
    } else {
      run += c;
    }
  }
  flush();
  return out;
}

}  // namespace

std::string ConvertQtFormat(const QString& qt_format) {
  std::vector<Piece> pieces = Tokenize(qt_format);
  RemoveDropped(pieces);
  // Blanks that stood between a removed field and the end of the form.
  auto first = std::find_if(pieces.begin(), pieces.end(),
                            [](const Piece& p) { return !p.drop && !p.text.isEmpty(); });
  if (first != pieces.end() && !first->token) {
    while (!first->text.isEmpty() && first->text.front().isSpace()) first->text.remove(0, 1);
  }
  auto last = std::find_if(pieces.rbegin(), pieces.rend(),
                           [](const Piece& p) { return !p.drop && !p.text.isEmpty(); });
  if (last != pieces.rend() && !last->token) {
    while (!last->text.isEmpty() && last->text.back().isSpace()) last->text.chop(1);
  }
  QString pattern;
  for (const Piece& piece : pieces) {
    if (piece.drop) continue;
    pattern += piece.token ? piece.text : QuoteForCore(piece.text);
  }
  return pattern.toStdString();
}

QString CorePatternToQtFormat(const std::string& pattern) {
  const QString core = QString::fromStdString(pattern);
  QString out;
  for (qsizetype i = 0; i < core.size();) {
    const QChar c = core[i];
    if (c == '\'' || c == '"') {
      qsizetype end = core.indexOf(c, i + 1);
      if (end < 0) end = core.size();
      const QString text = core.mid(i + 1, end - i - 1);
      // Qt quotes with ' only; '' is a quote character.
      if (!text.isEmpty()) out += '\'' + QString(text).replace("'", "''") + '\'';
      i = end + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < core.size() && core[i + run] == c) ++run;
    switch (c.unicode()) {
      case 'd':
      case 'M':
      case 'H':
      case 'h':
      case 'm':
      case 's':
        out += QString(qMin<qsizetype>(run, 2), c);
        break;
      case 'y':
        out += run >= 3 ? "yyyy" : "yy";
        break;
      case 't':
        out += "AP";
        break;
      default:
        // Any other letter would be a Qt field: quote it.
        out += c.isLetter() && c.unicode() < 0x80 ? '\'' + QString(run, c) + '\'' : QString(run, c);
    }
    i += run;
  }
  return out;
}

QtLocaleFormats::QtLocaleFormats(LocaleSource source) : source_(std::move(source)) {}

const std::string& QtLocaleFormats::Convert(const QString& qt_format, Converted& cache) {
  if (!cache.valid || cache.qt_format != qt_format) {
    cache = {qt_format, ConvertQtFormat(qt_format), true};
  }
  return cache.pattern;
}

std::string QtLocaleFormats::ShortDatePattern() const {
  return Convert(source_().dateFormat(QLocale::ShortFormat), date_);
}

std::string QtLocaleFormats::LongTimePattern() const {
  return Convert(source_().timeFormat(QLocale::LongFormat), time_);
}

// Qt cases the designator by the form's token: "AP" upper, "ap" lower.
std::string QtLocaleFormats::Designator(const QString& text) const {
  const QString format = source_().timeFormat(QLocale::LongFormat);
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == '\'') quoted = !quoted;
    if (quoted || (c != 'a' && c != 'A')) continue;
    const bool has_p = i + 1 < format.size() && (format[i + 1] == 'p' || format[i + 1] == 'P');
    if (!has_p || format[i + 1].isUpper() == c.isUpper()) {
      return (c == 'A' ? text.toUpper() : text.toLower()).toStdString();
    }
    break;
  }
  return text.toStdString();
}

std::string QtLocaleFormats::AmDesignator() const {
  return Designator(source_().amText());
}

std::string QtLocaleFormats::PmDesignator() const {
  return Designator(source_().pmText());
}

std::string QtLocaleFormats::ThousandSeparator() const {
  const QLocale locale = source_();
  if (locale.numberOptions() & QLocale::OmitGroupSeparator) return "";
  return QString(locale.groupSeparator()).toStdString();
}

std::chrono::weekday QtLocaleFormats::FirstDayOfWeek() const {
  // Qt counts Monday 1 to Sunday 7, as ISO does.
  return std::chrono::weekday{static_cast<unsigned>(source_().firstDayOfWeek()) % 7};
}

}  // namespace kestrune
