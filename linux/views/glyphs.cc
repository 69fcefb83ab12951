/*
 * Paints each glyph as vector shapes through a Qt icon engine, so one description serves every
 * size. Direct painting and pixmap requests both end in paint(), which maps a 16-unit grid onto
 * the target and hands over to Draw(), where one case per glyph sets its pens and brushes and
 * draws from back to front. The engine holds nothing but the glyph. The icon's on/off state is
 * ignored, and of the modes only disabled looks different.
 */
#include "linux/views/glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace kestrune {
namespace {

class GlyphEngine : public QIconEngine {
 public:
  explicit GlyphEngine(Glyph glyph) : glyph_(glyph) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn on a 16 x 16 grid, scaled to the rectangle.
    const qreal side = qMin(rect.width(), rect.height());
    // Centres the largest square that fits: in a 32 x 20 rectangle side is 20, the origin moves 6
    // right and 0 down, and one grid unit becomes 1.25 pixels. The translation comes before the
    // scaling, or the offset would be scaled too.
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->scale(side / 16.0, side / 16.0);
    Draw(*painter, mode == QIcon::Disabled);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, and the shapes leave parts of it uncovered.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new GlyphEngine(glyph_); }

 private:
  void Draw(QPainter& p, bool disabled) const {
    // Colours passed through here all turn the same grey when disabled; the white strokes bypass
    // it and so still stand out on a grey disc.
    auto colour = [disabled](int r, int g, int b) {
      return disabled ? QColor(160, 160, 160) : QColor(r, g, b);
    };
    switch (glyph_) {
      case Glyph::kApplication: {
        // A power sign on a blue disc, with an amber dot for the timer.
        p.setPen(QPen(colour(29, 63, 122), 0.6));
        p.setBrush(colour(47, 95, 179));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QPen ring(QColor(255, 255, 255), 1.8, Qt::SolidLine, Qt::RoundCap);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: from 115
        // degrees over 310 the arc ends at 425, that is 65, leaving a 50-degree gap at the top for
        // the line.
        p.drawArc(QRectF(3.4, 4, 9.2, 9.2), 115 * 16, 310 * 16);
        p.drawLine(QPointF(8, 2.6), QPointF(8, 7.4));
        p.setPen(Qt::NoPen);
        p.setBrush(colour(255, 199, 60));
        p.drawEllipse(QPointF(8, 8.6), 1.2, 1.2);
        break;
      }
      case Glyph::kStart: {
        QPainterPath triangle;
        triangle.moveTo(4, 2.5);
        triangle.lineTo(13.5, 8);
        triangle.lineTo(4, 13.5);
        triangle.closeSubpath();
        p.setPen(QPen(colour(20, 110, 30), 1));
        p.setBrush(colour(60, 170, 60));
        p.drawPath(triangle);
        break;
      }
      case Glyph::kStop:
        p.setPen(QPen(colour(130, 20, 20), 1));
        p.setBrush(colour(210, 50, 40));
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
        break;
      case Glyph::kAtOnce: {
        // The power symbol.
        QPen pen(colour(200, 30, 30), 2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, -240 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
        break;
      }
      case Glyph::kCloseScreen:
        p.setPen(QPen(colour(60, 60, 70), 1));
        p.setBrush(colour(40, 50, 80));
        p.drawRect(QRectF(1.5, 2.5, 13, 9));
        p.setBrush(colour(60, 60, 70));
        p.drawRect(QRectF(6.5, 11.5, 3, 1.5));
        p.drawRect(QRectF(4.5, 13, 7, 1.5));
        break;
      case Glyph::kUpdate: {
        QPen pen(colour(30, 100, 200), 2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(9.5, 0.5);
        head.lineTo(14, 3.5);
        head.lineTo(9.5, 6.5);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour(30, 100, 200));
        p.drawPath(head);
        break;
      }
      case Glyph::kCancel: {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(200, 40, 40));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QPen pen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
      }
      case Glyph::kHelp: {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(30, 100, 200));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QPen pen(QColor(255, 255, 255), 1.8, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // A negative span runs clockwise: 160 - 250 = -90, the bottom of the ellipse at (8, 8.5),
        // where the next line takes over.
        p.drawArc(QRectF(5.5, 4, 5, 4.5), 160 * 16, -250 * 16);
        p.drawLine(QPointF(8, 8.5), QPointF(8, 9.5));
        // A point takes the pen's width and round cap, which makes it a dot 1.8 units across.
        p.drawPoint(QPointF(8, 12));
        break;
      }
      case Glyph::kHome: {
        QPainterPath house;
        house.moveTo(8, 2);
        house.lineTo(14.5, 8);
        house.lineTo(12.5, 8);
        house.lineTo(12.5, 14);
        house.lineTo(3.5, 14);
        house.lineTo(3.5, 8);
        house.lineTo(1.5, 8);
        house.closeSubpath();
        p.setPen(QPen(colour(90, 60, 30), 1));
        p.setBrush(colour(200, 140, 60));
        p.drawPath(house);
        break;
      }
    }
  }

  Glyph glyph_;
};

}  // namespace

QIcon GlyphIcon(Glyph glyph) {
  // QIcon takes ownership of the engine.
  return QIcon(new GlyphEngine(glyph));
}

}  // namespace kestrune
