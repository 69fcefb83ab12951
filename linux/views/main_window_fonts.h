#pragma once

#include <QFont>
#include <string>

namespace kestrune {

class Control;
struct MainWindowControls;

// The font `control` of the main window is drawn in: the window's own but for
// the countdown line, the editors and the clock pane. The layout is measured
// in the same fonts the widgets get, so what fits when measured fits on screen.
QFont MainWindowFont(const MainWindowControls& controls, const Control& control);

// The width in pixels of `caption` in the font `control` shows it with.
int MainWindowCaptionWidth(const MainWindowControls& controls, const Control& control,
                           const std::string& caption);

}  // namespace kestrune
