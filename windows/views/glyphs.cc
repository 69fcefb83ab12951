/*
 * Paints small button glyphs with smooth edges in plain GDI. DrawGlyph fills an enlarged memory
 * bitmap with the background, has Paint draw the shape on it through a GridPainter, and shrinks
 * the result into the box. Paint gives the shapes in grid units; GridPainter turns them into
 * pixels, picks the colours and owns the pens and brushes it makes. The painter has to go before
 * the memory context does, which the inner block in DrawGlyph sees to.
 */
#include "windows/views/glyphs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kestrune {
namespace {

// A screen pixel is averaged from a 4 x 4 block: a 16-pixel glyph is drawn on a 64 x 64 bitmap.
constexpr int kSupersample = 4;
constexpr double kPi = 3.14159265358979323846;

// Shapes on a 16 x 16 grid, drawn to a device context at `scale` pixels per
// grid unit. Angles are in degrees, counter-clockwise from three o'clock.
class GridPainter {
 public:
  GridPainter(HDC dc, double scale, bool disabled, std::optional<COLORREF> one_ink,
              COLORREF background)
      : dc_(dc),
        saved_(SaveDC(dc)),
        scale_(scale),
        disabled_(disabled),
        one_ink_(one_ink),
        background_(background) {}
  ~GridPainter() {
    // Restoring comes first: GDI does not delete a pen or brush while it is selected, and this
    // puts the original ones back.
    RestoreDC(dc_, saved_);
    for (HGDIOBJ object : created_) DeleteObject(object);
  }
  GridPainter(const GridPainter&) = delete;
  GridPainter& operator=(const GridPainter&) = delete;

  COLORREF Colour(int r, int g, int b) const {
    // One ink wins over disabled, so whether the glyph looks greyed then depends on the ink the
    // caller passes.
    if (one_ink_) return *one_ink_;
    return disabled_ ? RGB(160, 160, 160) : RGB(r, g, b);
  }
  // A mark drawn over the glyph's own colour: white, or the background where
  // the glyph has one ink.
  COLORREF Inner() const { return one_ink_ ? background_ : RGB(255, 255, 255); }
  // A pen of `width` grid units with round ends; no pen for a negative width.
  void Pen(COLORREF colour, double width) {
    if (width < 0) {
      SelectObject(dc_, GetStockObject(NULL_PEN));
      return;
    }
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    // Never thinner than one pixel of the bitmap. At scale 4 a width of 2 gives an 8-pixel pen, 2
    // pixels once shrunk.
    Own(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                     static_cast<DWORD>(std::lround(std::max(1.0, width * scale_))), &brush, 0,
                     nullptr));
  }
  void Brush(COLORREF colour) { Own(CreateSolidBrush(colour)); }
  void NoBrush() { SelectObject(dc_, GetStockObject(NULL_BRUSH)); }

  void Ellipse(double x, double y, double w, double h) {
    ::Ellipse(dc_, P(x), P(y), P(x + w), P(y + h));
  }
  void RoundRect(double x, double y, double w, double h, double r) {
    ::RoundRect(dc_, P(x), P(y), P(x + w), P(y + h), P(2 * r), P(2 * r));
  }
  void Rect(double x, double y, double w, double h) {
    ::Rectangle(dc_, P(x), P(y), P(x + w), P(y + h));
  }
  void Line(double x1, double y1, double x2, double y2) {
    MoveToEx(dc_, P(x1), P(y1), nullptr);
    LineTo(dc_, P(x2), P(y2));
  }
  // Points come in tenths of a grid unit, as POINT holds whole numbers: 25 is 2.5 units, pixel 10
  // at scale 4. The array sets the limit of eight points.
  void Polygon(std::initializer_list<POINT> grid_points) {
    POINT points[8];
    int count = 0;
    for (const POINT& p : grid_points) points[count++] = {P(p.x / 10.0), P(p.y / 10.0)};
    ::Polygon(dc_, points, count);
  }
  // The arc of the ellipse in (x, y, w, h) from `start` through `span`
  // degrees (negative: clockwise).
  void Arc(double x, double y, double w, double h, double start, double span) {
    // Either direction becomes one counter-clockwise sweep, the direction set below: a start of 90
    // with a span of -90 runs from 0 to 90.
    const double from = span >= 0 ? start : start + span;
    const double to = span >= 0 ? start + span : start;
    const double cx = x + w / 2, cy = y + h / 2;
    auto at = [&](double degrees, int& px, int& py) {
      px = P(cx + w / 2 * std::cos(degrees * kPi / 180));
      py = P(cy - h / 2 * std::sin(degrees * kPi / 180));
    };
    int x1, y1, x2, y2;
    at(from, x1, y1);
    at(to, x2, y2);
    SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
    ::Arc(dc_, P(x), P(y), P(x + w), P(y + h), x1, y1, x2, y2);
  }

 private:
  // Rectangle edges are rounded as positions, not as widths, so touching shapes meet: in
  // kCloseScreen the upper rectangle ends at 2.5 + 9 and the next starts at 11.5, both pixel 46 at
  // scale 4.
  int P(double grid) const { return static_cast<int>(std::lround(grid * scale_)); }
  void Own(HGDIOBJ object) {
    SelectObject(dc_, object);
    created_.push_back(object);
  }

  HDC dc_;
  int saved_;
  double scale_;
  bool disabled_;
  std::optional<COLORREF> one_ink_;
  COLORREF background_;
  std::vector<HGDIOBJ> created_;
};

void Paint(GridPainter& p, Glyph glyph) {
  switch (glyph) {
    case Glyph::kStart:
      p.Pen(p.Colour(20, 110, 30), 1);
      p.Brush(p.Colour(60, 170, 60));
      p.Polygon({{40, 25}, {135, 80}, {40, 135}});
      break;
    case Glyph::kStop:
      p.Pen(p.Colour(130, 20, 20), 1);
      p.Brush(p.Colour(210, 50, 40));
      p.RoundRect(3.5, 3.5, 9, 9, 1.5);
      break;
    case Glyph::kAtOnce:
      // The power symbol.
      p.Pen(p.Colour(200, 30, 30), 2);
      p.NoBrush();
      p.Arc(2.5, 3, 11, 11, 120, -240);
      p.Line(8, 1.5, 8, 8);
      break;
    case Glyph::kCloseScreen:
      p.Pen(p.Colour(60, 60, 70), 1);
      p.Brush(p.Colour(40, 50, 80));
      p.Rect(1.5, 2.5, 13, 9);
      p.Brush(p.Colour(60, 60, 70));
      p.Rect(6.5, 11.5, 3, 1.5);
      p.Rect(4.5, 13, 7, 1.5);
      break;
    case Glyph::kUpdate:
      p.Pen(p.Colour(30, 100, 200), 2);
      p.NoBrush();
      p.Arc(2.5, 2.5, 11, 11, 60, 270);
      // The null pen keeps the arrowhead to its own outline; the two-unit pen would swell it by
      // one unit all round.
      p.Pen(0, -1);
      p.Brush(p.Colour(30, 100, 200));
      p.Polygon({{95, 5}, {140, 35}, {95, 65}});
      break;
    case Glyph::kCancel:
      p.Pen(0, -1);
      p.Brush(p.Colour(200, 40, 40));
      p.Ellipse(1.5, 1.5, 13, 13);
      // Inner, not Colour: with one ink the cross would vanish into the disc.
      p.Pen(p.Inner(), 2);
      p.Line(5.5, 5.5, 10.5, 10.5);
      p.Line(10.5, 5.5, 5.5, 10.5);
      break;
  }
}

}  // namespace

void DrawGlyph(HDC dc, Glyph glyph, const RECT& box, COLORREF background, bool disabled,
               std::optional<COLORREF> one_ink) {
  const int side = std::min(box.right - box.left, box.bottom - box.top);
  if (side <= 0) return;
  const int big = side * kSupersample;
  const HDC memory = CreateCompatibleDC(dc);
  // Made from dc, not from memory: a new memory context holds a monochrome bitmap, and one
  // compatible with it would be monochrome too.
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, big, big);
  const HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  const HBRUSH fill = CreateSolidBrush(background);
  const RECT all = {0, 0, big, big};
  FillRect(memory, &all, fill);
  DeleteObject(fill);
  {
    GridPainter painter(memory, big / 16.0, disabled, one_ink, background);
    Paint(painter, glyph);
  }
  const int old_mode = SetStretchBltMode(dc, HALFTONE);
  // Windows asks for the brush origin to be set after HALFTONE is chosen, or brushes can come out
  // misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, box.left + (box.right - box.left - side) / 2,
             box.top + (box.bottom - box.top - side) / 2, side, side, memory, 0, 0, big, big,
             SRCCOPY);
  SetStretchBltMode(dc, old_mode);
  SelectObject(memory, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace kestrune
