#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/base/application_host.h"
#include "linux/services/window_activation.h"

namespace kestrune {

// The program as a whole on a Qt desktop. Minimising hides every window the
// program shows but the main window, which is minimised (so that without a
// tray it still has its taskbar button) once the current event is done:
// hiding the taskbar button, which with a tray follows at once, withdraws it
// instead. Asking the window manager to iconify a window about to vanish
// would only animate it, and where no window manager answers, Qt would take
// the window for minimised for good and report it so again when it is next
// shown. Restoring shows again the windows the program itself wants shown,
// so a window it hid meanwhile stays hidden.
class QtApplicationHost : public QObject, public ApplicationHost {
 public:
  // `end_loop` ends Qt's event loop; tests that have none replace it.
  // `activation` (may be null) asks the desktop for the focus of a window
  // brought to the front.
  explicit QtApplicationHost(std::function<void()> end_loop = DefaultEndLoop(),
                             WindowActivation* activation = nullptr)
      : end_loop_(std::move(end_loop)), activation_(activation) {}
  static std::function<void()> DefaultEndLoop();

  // `wanted_visible` tells whether the program wants the window shown.
  void AddWindow(QWidget* window, std::function<bool()> wanted_visible, bool is_main);

  // A start minimised: the program counts as minimised from the start, and
  // `window` is shown minimised, as its taskbar button, unless the taskbar
  // button is hidden first (a start in the tray).
  void StartMinimized(QWidget* window);

  void MinimizeApplication() override;
  void RestoreApplication() override;
  bool IsApplicationMinimized() const override { return minimized_; }
  void SetTaskbarButtonVisible(bool visible) override;
  void BringApplicationToFront() override;
  void Terminate() override;

  // True while the host itself changes the windows: the state changes that
  // causes are not the user's minimise or restore.
  bool ChangingWindows() const { return changing_ > 0; }
  // A minimise of the main window is still to come.
  bool MinimizePending() const { return !to_minimize_.isNull(); }
  bool TerminateRequested() const { return terminate_requested_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MinimizeLater(QWidget* window);

  struct Window {
    QPointer<QWidget> widget;
    std::function<bool()> wanted_visible;
    bool is_main = false;
  };
  struct Changing {
    explicit Changing(int& depth) : depth_(depth) { ++depth_; }
    ~Changing() { --depth_; }
    int& depth_;
  };

  std::function<void()> end_loop_;
  WindowActivation* activation_;
  std::vector<Window> windows_;
  QPointer<QWidget> to_minimize_;
  bool minimized_ = false;
  bool terminate_requested_ = false;
  int changing_ = 0;
};

}  // namespace kestrune
