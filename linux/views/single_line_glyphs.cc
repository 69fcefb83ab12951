#include "linux/views/single_line_glyphs.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace kestrune {
namespace {

bool IsPrintableAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

bool IsDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// One unwrapped line laid out as drawText lays out a single line: left to
// right, trailing spaces counted, placed at the top left.
QList<QGlyphRun> Shape(const QString& text, const QFont& font, QPaintDevice* device,
                       qreal* width = nullptr, qreal* height = nullptr) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  if (width) *width = line.naturalTextWidth();
  if (height) *height = line.ascent() + line.descent();
  return layout.glyphRuns();
}

// The digits and the other characters of `text`, each once, in order.
QString CharacterSet(const QString& text) {
  QString set = QStringLiteral("0123456789");
  for (QChar c : text) {
    if (!set.contains(c)) set += c;
  }
  std::sort(set.begin() + 10, set.end());
  return set;
}

}  // namespace

bool SingleLineGlyphs::DiffersOnlyInDigits(const QString& text) const {
  if (text.size() != text_.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != text_[i] && !(IsDigit(text[i]) && IsDigit(text_[i]))) return false;
  }
  return true;
}

// Shapes every digit before and after every character of the set, each pair
// as "a b a": a digit may be swapped for another where each character's
// advance is the same whatever follows it, all digits advance alike, and no
// glyph moves up or down.
const SingleLineGlyphs::Swappable& SingleLineGlyphs::SwappableFor(const QString& text,
                                                                  const QFont& font,
                                                                  QPaintDevice* device) {
  const QString set = CharacterSet(text);
  const QString key = font.key() + u'\n' + set;
  auto found = swappable_.constFind(key);
  if (found != swappable_.constEnd()) return *found;

  QString probe;
  for (QChar digit : set.left(10)) {
    for (QChar other : set) {
      probe += digit;
      probe += other;
      probe += digit;
    }
  }
  Swappable result;
  const QList<QGlyphRun> runs = Shape(probe, font, device);
  if (runs.size() == 1 && runs.front().glyphIndexes().size() == probe.size()) {
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    QHash<QChar, qreal> advances;
    result.digits_swap = true;
    for (qsizetype i = 0; i < probe.size() && result.digits_swap; ++i) {
      const QChar c = probe[i];
      const quint32 glyph = result.glyphs.value(c, glyphs[i]);
      result.glyphs.insert(c, glyph);
      bool same = glyph == glyphs[i] && positions[i].y() == positions[0].y();
      if (i + 1 < probe.size()) {
        const qreal advance = positions[i + 1].x() - positions[i].x();
        const QChar like = IsDigit(c) ? QChar(u'0') : c;
        same = same && advances.value(like, advance) == advance;
        advances.insert(like, advance);
      }
      result.digits_swap = same;
    }
  }
  return *swappable_.insert(key, result);
}

void SingleLineGlyphs::LayOutInFull(const QString& text, const QFont& font, QPaintDevice* device) {
  line_ = Line{};
  line_.runs = Shape(text, font, device, &line_.width, &line_.height);
  text_ = text;
  font_key_ = font.key();
  reuse_ = line_.runs.size() == 1 && line_.runs.front().glyphIndexes().size() == text.size()
               ? Reuse::kUnchecked
               : Reuse::kNo;
}

// Asked when a text first could reuse the layout, not at the first paint: a
// pane whose text never changes pays nothing for it.
bool SingleLineGlyphs::CheckReuse(const QFont& font, QPaintDevice* device) {
  const Swappable& swappable = SwappableFor(text_, font, device);
  reuse_ = Reuse::kNo;
  if (!swappable.digits_swap) return false;
  // The same glyphs as in the probe: nothing in this text was shaped into
  // another form.
  const QList<quint32> glyphs = line_.runs.front().glyphIndexes();
  for (qsizetype i = 0; i < text_.size(); ++i) {
    if (swappable.glyphs.value(text_[i]) != glyphs[i]) return false;
  }
  for (int digit = 0; digit < 10; ++digit)
    digit_glyphs_[digit] = swappable.glyphs.value(QChar(u'0' + digit));
  reuse_ = Reuse::kYes;
  return true;
}

const SingleLineGlyphs::Line* SingleLineGlyphs::LayOut(const QString& text, const QFont& font,
                                                       QPaintDevice* device) {
  if (text.isEmpty() || !IsPrintableAscii(text)) return nullptr;
  const bool same_font = font.key() == font_key_;
  if (text == text_ && same_font) return &line_;
  if (reuse_ != Reuse::kNo && same_font && DiffersOnlyInDigits(text) &&
      (reuse_ == Reuse::kYes || CheckReuse(font, device))) {
    QGlyphRun& run = line_.runs.front();
    QList<quint32> glyphs = run.glyphIndexes();
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] != text_[i]) glyphs[i] = digit_glyphs_[text[i].unicode() - u'0'];
    }
    run.setGlyphIndexes(glyphs);
    text_ = text;
    ++reused_;
    return &line_;
  }
  LayOutInFull(text, font, device);
  return &line_;
}

}  // namespace kestrune
