#pragma once

#include <QColor>
#include <QPushButton>

namespace kestrune {

// A push button that hot-tracks like the original's: while the mouse is over
// it, a frame in its hot-track colour lines the inside of its edge. Without a
// hot-track colour it is a plain push button.
class HotTrackButton : public QPushButton {
 public:
  explicit HotTrackButton(QWidget* parent = nullptr);

  void SetHotTrackColour(const QColor& colour);
  const QColor& HotTrackColour() const { return hot_track_; }
  // The button's highlight colour (its focus frame).
  void SetHighlightColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor hot_track_;
};

}  // namespace kestrune
