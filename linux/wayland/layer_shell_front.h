#pragma once

#include <memory>

#include "linux/views/front_layer.h"

namespace kestrune {

// The compositor's overlay layer (zwlr_layer_shell_v1: wlroots compositors
// such as sway, and KWin): a window shown through it sits above full-screen
// windows, centred on the output, and takes the keyboard while shown. Null
// when the program does not run on Wayland or the compositor has no layers
// (GNOME): the window is then shown as an ordinary one.
std::unique_ptr<FrontLayer> CreateLayerShellFront();

}  // namespace kestrune
