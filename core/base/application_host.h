#pragma once

namespace kestrune {

// What the core asks of the application as a whole: the framework's hidden
// application window, its taskbar button and its message loop.
class ApplicationHost {
 public:
  virtual ~ApplicationHost() = default;
  // Minimises the program: every window of it is hidden with it.
  virtual void MinimizeApplication() = 0;
  // Brings back the windows the minimise hid; windows the program hid itself stay hidden.
  virtual void RestoreApplication() = 0;
  virtual bool IsApplicationMinimized() const = 0;
  virtual void SetTaskbarButtonVisible(bool visible) = 0;
  virtual void BringApplicationToFront() = 0;
  // Ends the message loop; the program then exits with code 0.
  virtual void Terminate() = 0;
};

}  // namespace kestrune
