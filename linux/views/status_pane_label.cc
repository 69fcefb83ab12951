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
  style()->drawItemText(&painter, text, static_cast<int>(align) | Qt::TextForceLeftToRight,
                        palette(), isEnabled(), this->text(), foregroundRole());
}

}  // namespace kestrune
