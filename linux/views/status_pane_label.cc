#include "linux/views/status_pane_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace kestrune {

StatusPaneLabel::StatusPaneLabel(const QSize& size, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A widget whose size may change tells its parent at every new text.
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusPaneLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(backgroundRole()));
  const QRect inside = contentsRect();
  if (!inside.contains(event->rect())) drawFrame(&painter);
  // Where QLabel puts plain text: a framed label without an indent of its
  // own indents its text by half an "x".
  QRect text = inside.adjusted(margin(), margin(), -margin(), -margin());
  int indent = this->indent();
  if (indent < 0 && frameWidth() > 0) indent = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  if (indent > 0) {
    if (align & Qt::AlignLeft) text.setLeft(text.left() + indent);
    if (align & Qt::AlignRight) text.setRight(text.right() - indent);
    if (align & Qt::AlignTop) text.setTop(text.top() + indent);
    if (align & Qt::AlignBottom) text.setBottom(text.bottom() - indent);
  }
  // Enabled text in the label's own alignment is drawn as drawItemText
  // draws it: in the text colour, centred by the line's height, clipped only
  // when it does not fit.
  const bool left_centred =
      (align & (Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute)) == Qt::AlignLeft &&
      (align & Qt::AlignVertical_Mask) == Qt::AlignVCenter;
  if (isEnabled() && left_centred) {
    if (const SingleLineGlyphs::Line* line = glyphs_.LayOut(this->text(), font(), this)) {
      const QRectF area(text);
      const QPointF origin(area.x(), area.y() + (area.height() - line->height) / 2);
      if (!area.contains(QRectF(origin, QSizeF(line->width, line->height))))
        painter.setClipRect(area, Qt::IntersectClip);
      painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
      for (const QGlyphRun& run : line->runs) painter.drawGlyphRun(origin, run);
      return;
    }
  }
  style()->drawItemText(&painter, text, static_cast<int>(align) | Qt::TextForceLeftToRight,
                        palette(), isEnabled(), this->text(), foregroundRole());
}

}  // namespace kestrune
