#pragma once

class QWidget;

namespace kestrune {

// Asks the desktop to give a shown window the focus where a program cannot
// simply take it (Wayland: an activation token). The desktop may still only
// mark the window as wanting attention.
class WindowActivation {
 public:
  virtual ~WindowActivation() = default;
  virtual void Activate(QWidget* window) = 0;
};

}  // namespace kestrune
