#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "linux/views/control_widgets.h"
#include "linux/views/form_window.h"

class QSessionManager;

namespace kestrune {

class QtApplicationHost;
class MainForm;

// The main window on screen: every control of the form as a widget at its
// place, the window's close requests and minimise/restore notifications, and
// the desktop's end-of-session query, all handed to the form.
class QtMainWindow : public QWidget {
 public:
  QtMainWindow(MainForm& form, QtApplicationHost& host, const LocaleFormats& formats);
  ~QtMainWindow() override;

  const ControlWidgets& Widgets() const { return widgets_; }

  // The desktop asks whether the session may end.
  void CommitData(QSessionManager& manager);

  // Runs `work` once the window has been painted for the first time, so that
  // the first look does not wait for it; at once when it has been painted
  // already or is not on screen.
  void AfterFirstPaint(std::function<void()> work);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void RunAfterFirstPaint();

  void Dispatch(const std::function<void()>& event);
  void ApplyLook();

  MainForm& form_;
  QtApplicationHost& host_;
  ControlWidgets widgets_;
  std::unique_ptr<FormWindow> form_window_;
  bool painted_ = false;
  std::vector<std::function<void()>> after_first_paint_;
};

// The program's icon, also shown in the tray.
QIcon ApplicationIcon();

}  // namespace kestrune
