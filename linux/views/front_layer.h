#pragma once

class QWidget;

namespace kestrune {

// A way to put a window above every other one, full-screen windows included,
// with the keyboard, where raising a window means nothing (Wayland). The
// window is shown through it instead of as an ordinary window.
class FrontLayer {
 public:
  virtual ~FrontLayer() = default;

  // Shows `window` in front; false when the desktop offers no such layer,
  // and the window is then to be shown the ordinary way.
  virtual bool Show(QWidget* window) = 0;
};

}  // namespace kestrune
