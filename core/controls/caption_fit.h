#pragma once

#include <functional>
#include <string>

#include "core/controls/controls.h"
#include "core/controls/main_window_controls.h"

namespace kestrune {

// The width of `caption` in the font `control` shows it with, in pixels at 96
// dots per inch, as the front-end measures it.
using CaptionWidth = std::function<int(const Control& control, const std::string& caption)>;

// What a control needs around its caption: the box or circle of a check box
// or radio button with its gap, a push button's frame, a group box's frame
// and the caption's inset.
int CaptionChrome(const Control& control);

// Arranges the main window so that every caption fits its control. A control
// too narrow widens, and with it its whole column: every control that starts
// where it starts widens as much, and what lies right of the column moves
// right by as much, in its group and in the window, which grows by what its
// widest row needs. Columns are the distinct left edges within one parent.
// When every caption fits, nothing moves. Front-ends call it before they
// build their widgets.
void FitCaptions(MainWindowControls& controls, const CaptionWidth& width);

}  // namespace kestrune
