#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/application_host.h"

namespace kestrune {

// The program as a whole on a Qt desktop. Minimising hides every window the
// program shows; the main window is minimised first, so that without a tray
// it still has its taskbar button, and only hiding the taskbar button
// withdraws it. Restoring shows again the windows the program itself wants
// shown, so a window it hid meanwhile stays hidden.
class QtApplicationHost : public QObject, public ApplicationHost {
 public:
  // `end_loop` ends Qt's event loop; tests that have none replace it.
  explicit QtApplicationHost(std::function<void()> end_loop = DefaultEndLoop())
      : end_loop_(std::move(end_loop)) {}
  static std::function<void()> DefaultEndLoop();

  // `wanted_visible` tells whether the program wants the window shown.
  void AddWindow(QWidget* window, std::function<bool()> wanted_visible, bool is_main);

  void MinimizeApplication() override;
  void RestoreApplication() override;
  bool IsApplicationMinimized() const override { return minimized_; }
  void SetTaskbarButtonVisible(bool visible) override;
  void BringApplicationToFront() override;
  void Terminate() override;

  // True while the host itself changes the windows: the state changes that
  // causes are not the user's minimise or restore.
  bool ChangingWindows() const { return changing_ > 0; }
  bool TerminateRequested() const { return terminate_requested_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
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
  std::vector<Window> windows_;
  bool minimized_ = false;
  bool terminate_requested_ = false;
  int changing_ = 0;
};

}  // namespace kestrune
