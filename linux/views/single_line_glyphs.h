#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <array>

namespace kestrune {

// The glyphs of a one-line plain text, placed as QPainter::drawText places
// them in a rectangle, for a text that is rewritten once a second: the status
// bar clock. Shaping the line (Unicode properties, itemizing, HarfBuzz) costs
// most of a clock redraw, yet from one second to the next only digits change.
// So a text that differs from the last one laid out only in digits reuses its
// layout with the new digits' glyphs put in, where the font allows that
// without changing a pixel: every digit has the same advance and nothing the
// text may hold next to a digit is kerned or moved against it. Anything else
// is laid out in full.
class SingleLineGlyphs {
 public:
  struct Line {
    QList<QGlyphRun> runs;  // positions relative to the line's top left
    qreal width = 0;        // as drawText measures it
    qreal height = 0;       // ascent and descent, as drawText centres it
  };

  // The line for `text` in `font` on `device`; nullptr for a text this does
  // not lay out (empty, or other than printable ASCII), which the caller
  // draws as usual. The result lives until the next call.
  const Line* LayOut(const QString& text, const QFont& font, QPaintDevice* device);

  // How many layouts were reused rather than shaped anew, for tests.
  int Reused() const { return reused_; }

 private:
  // What shaping every pair of a digit and a character of a text's set shows
  // of the font: whether digits may be swapped, and each character's glyph.
  struct Swappable {
    bool digits_swap = false;
    QHash<QChar, quint32> glyphs;
  };

  bool DiffersOnlyInDigits(const QString& text) const;
  const Swappable& SwappableFor(const QString& text, const QFont& font, QPaintDevice* device);
  void LayOutInFull(const QString& text, const QFont& font, QPaintDevice* device);
  bool CheckReuse(const QFont& font, QPaintDevice* device);

  QString text_;
  QString font_key_;
  Line line_;
  // Whether a text that differs only in digits may take this layout.
  enum class Reuse { kNo, kUnchecked, kYes } reuse_ = Reuse::kNo;
  std::array<quint32, 10> digit_glyphs_{};  // '0' to '9' in this font
  QHash<QString, Swappable> swappable_;     // by font key and character set
  int reused_ = 0;
};

}  // namespace kestrune
