#pragma once

#include <QWidget>

#include "core/base/subscription.h"
#include "core/controls/controls.h"
#include "linux/services/window_activation.h"
#include "linux/views/front_layer.h"

namespace kestrune {

// Keeps a top-level widget showing its Form: the caption, whether it is
// shown, and each request to bring it to the front. Only changes are acted
// on, so a window the application host hid while minimised is not shown
// again by an unrelated change such as a new caption.
class FormWindow {
 public:
  // `front_layer`, when given, shows the window instead; `activation`, when
  // given, asks for the focus of a window shown the ordinary way. Both
  // outlive this.
  FormWindow(QWidget* window, Form& form, FrontLayer* front_layer = nullptr,
             WindowActivation* activation = nullptr);

 private:
  void Sync();
  void ShowInFront();

  QWidget* window_;
  Form& form_;
  FrontLayer* front_layer_;
  WindowActivation* activation_;
  bool shown_ = false;
  int front_requests_ = 0;
  bool placed_ = false;
  Subscription form_changes_;
};

// Centres a window of the given client size on the screen it will appear on.
void CentreOnScreen(QWidget* window);

}  // namespace kestrune
