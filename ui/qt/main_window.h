#pragma once

#include <QWidget>
#include <memory>

#include "ui/qt/control_widgets.h"
#include "ui/qt/form_window.h"

class QSessionManager;

namespace kestrune {

class QtApplicationHost;
class TFormKestrune;

// The main window on screen: every control of the form as a widget at its
// place, the window's close requests and minimise/restore notifications, and
// the desktop's end-of-session query, all handed to the form.
class QtMainWindow : public QWidget {
 public:
  QtMainWindow(TFormKestrune& form, QtApplicationHost& host, const LocaleFormats& formats);
  ~QtMainWindow() override;

  const ControlWidgets& Widgets() const { return widgets_; }

  // The desktop asks whether the session may end.
  void CommitData(QSessionManager& manager);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Dispatch(const std::function<void()>& event);
  void ApplyLook();

  TFormKestrune& form_;
  QtApplicationHost& host_;
  ControlWidgets widgets_;
  std::unique_ptr<FormWindow> form_window_;
};

// The program's icon, also shown in the tray.
QIcon ApplicationIcon();

}  // namespace kestrune
