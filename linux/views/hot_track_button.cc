/*
 * Lets the style draw the whole button first and then lays the hot-track frame over it, so the
 * frame is never painted over.
 */
#include "linux/views/hot_track_button.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrune {

HotTrackButton::HotTrackButton(QWidget* parent) : QPushButton(parent) {
  // Repainted on entering and leaving, whatever the style does on hover.
  setAttribute(Qt::WA_Hover);
}

void HotTrackButton::SetHotTrackColour(const QColor& colour) {
  hot_track_ = colour;
  update();
}

void HotTrackButton::SetHighlightColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Highlight, colour);
  setPalette(palette);
}

void HotTrackButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // A default-constructed QColor is invalid, which is how an unset hot-track colour is recognised.
  if (!hot_track_.isValid() || !isEnabled() || !underMouse()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(hot_track_, 2));
  painter.setBrush(Qt::NoBrush);
  // The 2-pixel pen straddles its path, so an inset of 2 covers pixels 1 to 3 from the edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 2, 2);
}

}  // namespace kestrune
