#pragma once

#include <QLabel>

namespace kestrune {

// A status bar pane: a sunken panel with one line of plain text, looking as a
// QLabel with that frame looks. The clock's pane changes every second with
// the window idle, so a change costs as little as it can: the pane keeps its
// size (no layout request to its parent), paints its own background (nothing
// beneath it is painted again) and redraws its frame only when asked to paint
// over it.
class StatusPaneLabel : public QLabel {
 public:
  StatusPaneLabel(const QSize& size, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrune
