/*
 * Picks a font by the control's address, not its name or type, so the control must be the very
 * member of the `controls` passed along; anything else gets the 11-pixel Arial of the last line.
 */
#include "linux/views/main_window_fonts.h"

#include <QFontMetrics>
#include <QString>

#include "core/controls/main_window_controls.h"
#include "linux/views/fonts.h"

namespace kestrune {

QFont MainWindowFont(const MainWindowControls& controls, const Control& control) {
  if (&control == &controls.countdown_label) return InterfaceFont("Arial", 15, true);
  if (&control == &controls.date_picker || &control == &controls.time_picker ||
      &control == &controls.minutes_edit) {
    return InterfaceFont("Arial", 12);
  }
  if (&control == &controls.clock_pane) return InterfaceFont("MS Sans Serif", 11);
  return InterfaceFont("Arial", 11);
}

int MainWindowCaptionWidth(const MainWindowControls& controls, const Control& control,
                           const std::string& caption) {
  // The advance of the text alone: margins, icons and frames are not included.
  return QFontMetrics(MainWindowFont(controls, control))
      .horizontalAdvance(QString::fromStdString(caption));
}

}  // namespace kestrune
