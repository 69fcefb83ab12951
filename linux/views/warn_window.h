#pragma once

#include <QWidget>
#include <memory>

#include "linux/views/control_widgets.h"
#include "linux/views/form_window.h"

namespace kestrune {

class MainForm;
class WarningForm;

// The warning window on screen: borderless, above every other window, with
// the count, the bar and Cancel. Closing it only hides it.
class QtWarnWindow : public QWidget {
 public:
  // `front_layer` (may be null) shows it where windows cannot be raised.
  // `activation` (may be null) asks for its focus where it is shown as a window.
  QtWarnWindow(WarningForm& form, MainForm& main, const LocaleFormats& formats,
               FrontLayer* front_layer = nullptr, WindowActivation* activation = nullptr);
  ~QtWarnWindow() override;

  const ControlWidgets& Widgets() const { return widgets_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  WarningForm& form_;
  MainForm& main_;
  ControlWidgets widgets_;
  std::unique_ptr<FormWindow> form_window_;
  Subscription blocking_line_changes_;
};

}  // namespace kestrune
