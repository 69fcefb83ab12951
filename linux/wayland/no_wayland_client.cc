#include "linux/wayland/layer_shell_front.h"
#include "linux/wayland/wayland_idle_time.h"
#include "linux/wayland/wlr_output_power.h"
#include "linux/wayland/xdg_window_activation.h"

namespace kestrune {

// Built without Qt's Wayland client support: every window is an ordinary
// one, and the screens go off the session's other ways.
std::unique_ptr<FrontLayer> CreateLayerShellFront() {
  return nullptr;
}

std::unique_ptr<DisplayPower> CreateWlrOutputPower() {
  return nullptr;
}

std::unique_ptr<WindowActivation> CreateXdgWindowActivation() {
  return nullptr;
}

std::unique_ptr<InputIdleTime> CreateWaylandIdleTime() {
  return nullptr;
}

}  // namespace kestrune
