#pragma once

#include <memory>

#include "linux/services/window_activation.h"

namespace kestrune {

// Activation through xdg_activation_v1, with a token the program asks for
// itself: Qt asks for one only while one of the program's windows has the
// focus, never for a window brought back from the tray or a warning that
// opens on its own. Null when not on Wayland or the compositor has no
// activation.
std::unique_ptr<WindowActivation> CreateXdgWindowActivation();

}  // namespace kestrune
