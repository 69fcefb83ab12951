#pragma once

#include <QLabel>

#include "linux/views/single_line_glyphs.h"

namespace kestrune {

// A status bar pane: a sunken panel with one line of plain text, looking as a
// QLabel with that frame looks. The clock's pane changes every second with
// the window idle, so a change costs as little as it can: the pane keeps its
// size (no layout request to its parent), paints its own background (nothing
// beneath it is painted again) and redraws its frame only when asked to paint
// over it; a text that changes only in its digits, as a clock's does, is not
// shaped again.
class StatusPaneLabel : public QLabel {
 public:
  StatusPaneLabel(const QSize& size, QWidget* parent);

  // How many texts were drawn without shaping them again.
  int ReusedLayouts() const { return glyphs_.Reused(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SingleLineGlyphs glyphs_;
};

}  // namespace kestrune
