#pragma once

namespace kestrune {

struct LayoutRect {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const LayoutRect&) const = default;
};

// The warning window with the postpone button left of Cancel: both buttons
// the same height on Cancel's row, centred together; the window widens only
// when the pair no longer fits with the old margins.
struct WarningLayout {
  int client_width;
  int client_height;
  LayoutRect postpone;
  LayoutRect cancel;
  // The blocking line: under the seconds text, above the bar, as wide as it.
  LayoutRect blocking_line;
};

// `postpone_text_width`: the caption's width in the button's font, in pixels
// at 96 dots per inch, as the front-end measures it.
WarningLayout LayOutWarningWindow(int postpone_text_width);

}  // namespace kestrune
