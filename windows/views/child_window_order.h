#pragma once

#include <vector>

#include "core/controls/controls.h"

namespace kestrune {

// The order a window's child windows are made in. On Windows one order is
// both the stacking (the first on top) and the Tab key's walk, so it follows
// `window_order`, the design's tab order over the controls that are windows
// of their own (a frame before what it frames), and puts the labels, which
// the design draws on their parent, where they belong in it: a label that
// names a control just before that control, a label of its own inside a
// frame just after the frame, and one of its own on the window itself last,
// under everything it shares room with. What lies inside a control that is
// in the order (the status bar's panes) is that control's to show.
//
// Throws std::logic_error for a control of `window` that has no place: a
// control left out of the order would have no window.
std::vector<Control*> ChildWindowOrder(const Form& window,
                                       const std::vector<Control*>& window_order);

}  // namespace kestrune
