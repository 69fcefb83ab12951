#include "linux/wayland/layer_shell_front.h"

namespace kestrune {

// Built without Qt's Wayland client support: every window is an ordinary one.
std::unique_ptr<FrontLayer> CreateLayerShellFront() {
  return nullptr;
}

}  // namespace kestrune
